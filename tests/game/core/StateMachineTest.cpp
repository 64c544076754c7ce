/*
 * Checks how the state machine orders a change of state, then plays through the real menu, game,
 * pause and questionnaire screens by tapping buttons. The first test uses journal-keeping states
 * to pin down when a state is prepared, destroyed and freed. The screen tests set their
 * preferences, call Build to create the managers and the machine, and then compare the current
 * state, the number of handlers on each view's events, the time scale and the log. Handler counts
 * matter because each state adds its handlers to views that live on after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/TempDir.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/core/BuildScreens.h"
#include "game/core/GameState.h"
#include "game/core/GameView.h"
#include "game/core/MenuState.h"
#include "game/core/MenuView.h"
#include "game/core/PauseState.h"
#include "game/core/PauseView.h"
#include "game/core/QuestionnaireState.h"
#include "game/core/QuestionnaireView.h"
#include "game/core/RegisterGameTypes.h"
#include "game/core/StateMachine.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/SoundManager.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using Journal = std::vector<std::string>;

// A state that notes its steps; `inner`, when set, is made current from inside PrepareState.
class NotingState : public BaseState {
public:
    NotingState(std::string name, Journal& journal, std::unique_ptr<BaseState> inner = nullptr)
        : name_(std::move(name)), journal_(journal), inner_(std::move(inner)) {}
    // Freeing is noted apart from DestroyState, because the machine may keep a destroyed state in
    // memory for a while.
    ~NotingState() override { journal_.push_back(name_ + " freed"); }

    void PrepareState() override {
        journal_.push_back(name_ + " prepare");
        if (inner_) {
            // After this call the state is no longer the current one, yet the next line still
            // reads its members. That works only because the machine keeps it alive until
            // PrepareState has returned.
            owner->ChangeState(std::move(inner_));
            journal_.push_back(name_ + " prepare goes on");  // reads this state after its end
        }
    }
    void DestroyState() override { journal_.push_back(name_ + " destroy"); }

private:
    std::string name_;
    // Held by reference and written to even in the destructor, so the journal must outlive every
    // state that uses it.
    Journal& journal_;
    std::unique_ptr<BaseState> inner_;
};

TEST(StateMachine, AChangeInsidePrepareStateDestroysThePreparedStateYetKeepsItAliveToTheEnd) {
    Journal journal;  // outlives the world, whose machine frees the last state
    nf::test::TestWorld world;
    auto machine = world->CreateObject("StateMachine")->AddComponent<StateMachine>();
    machine->ChangeState(std::make_unique<NotingState>("first", journal));
    // Drops "first prepare", so the expected list holds only the steps of the nested change.
    journal.clear();

    machine->ChangeState(std::make_unique<NotingState>(
        "outer", journal, std::make_unique<NotingState>("inner", journal)));

    // The nested change runs to its end inside outer's PrepareState: outer is destroyed and inner
    // prepared before outer goes on. Both replaced states are freed only after that, first before
    // outer.
    EXPECT_EQ(journal, (Journal{"first destroy", "outer prepare", "outer destroy", "inner prepare",
                                "outer prepare goes on", "first freed", "outer freed"}));
    ASSERT_NE(machine->CurrentState(), nullptr);
    EXPECT_EQ(machine->CurrentState()->owner.Get(), machine.Get());
}

// The real screens, driven by taps on their buttons' names.
class Screens : public ::testing::Test {
protected:
    // The options are a parameter so that a derived fixture can choose another data folder before
    // the world is built.
    explicit Screens(nf::WorldOptions options = nf::test::TestOptions())
        : world(std::move(options)) {
        nf::InstallEngine(*world);
        RegisterGameTypes(world->Types());
        world->Service<nf::RenderSystem>().UseNone(1080, 1920);
        // Only the click: the whole sound template renders its music, which these taps never hear.
        auto sound = world->CreateObject("Sound");
        // Kept inactive while it is put together, so the manager first becomes active with both
        // sources and the click clip in place.
        sound->SetActive(false);
        auto manager = sound->AddComponent<SoundManager>();
        manager->sfxSource = sound->AddComponent<nf::AudioOutput>();
        manager->backgroundSource = sound->AddComponent<nf::AudioOutput>();
        manager->click = world->Service<nf::AudioSystem>().Clip("click");
        sound->SetActive(true);
    }
    // Separate from the constructor so that a test can set preferences before the screens read
    // them, and because ASSERT macros cannot be used in a constructor.
    void Build() {
        // The game state hands every start and end of a run to the game manager.
        for (const char* part : {"CameraRig", "LevelController", "GameManager"}) {
            const auto original = world->GetAssets().LoadTemplate(part);
            ASSERT_TRUE(original) << part;
            world->Instantiate(*original);
        }
        machine = BuildScreens(*world);
        ASSERT_TRUE(machine);
        world.Run(1);
    }
    // A failed ASSERT leaves only this helper, not the test that called it; the message names the
    // button that could not be clicked.
    void Tap(const char* element) { ASSERT_TRUE(ui.Click(element)) << element; }
    // With no current state the cast yields null, so the answer is false and not a crash.
    template <class State>
    bool In() const {
        return dynamic_cast<State*>(machine->CurrentState()) != nullptr;
    }
    UIRoot& Ui() { return *machine->UI(); }
    // Sums the handlers on the menu's three events; 0 means that the menu state left none behind.
    int MenuSlots() {
        const MenuView& view = *Ui().MenuView();
        return view.OnStartClicked.Count() + view.OnNewGameClicked.Count() +
               view.OnNewGameButtonClicked.Count();
    }
    int GameSlots() { return Ui().GameView()->OnPauseClicked.Count(); }
    int PauseSlots() {
        const PauseView& view = *Ui().PauseView();
        return view.OnResumeClicked.Count() + view.OnMenuClicked.Count() +
               view.OnRestartClicked.Count();
    }
    float TimeScale() { return world->GetTime().TimeScale(); }
    int Clicks() {
        // Counts the one-shot requests for the click clip in the audio system's list, so other
        // sounds do not disturb the number.
        int clicks = 0;
        for (const nf::AudioRequest& request : world->Service<nf::AudioSystem>().Requests()) {
            if (request.kind == nf::AudioRequestKind::OneShot && request.clip == "click") ++clicks;
        }
        return clicks;
    }

    nf::test::TestWorld world;
    // Initialised from `world`, so it must stay declared after it: members are built in the order
    // of declaration.
    nf::UiSystem& ui = world->Service<nf::UiSystem>();
    nf::Ref<StateMachine> machine;
};

TEST_F(Screens, TheMenuComesFirstAndHidesStartUntilTheQuestionnaireWasDone) {
    // Both passes share one world; the second stores the finished questionnaire before it builds
    // the screens afresh.
    for (const bool done : {false, true}) {
        SCOPED_TRACE(done ? "questionnaire done" : "fresh install");
        if (done) world->GetPrefs().SetInt("qCompleted", 1);
        Build();
        EXPECT_TRUE(In<MenuState>());
        EXPECT_EQ(MenuSlots(), 3);
        EXPECT_TRUE(Ui().MenuView()->Owner().ActiveInHierarchy());
        // FindElement does not return a hidden element, so an empty result here means that the
        // button is not shown.
        EXPECT_EQ(static_cast<bool>(ui.FindElement("StartButton")), done);
        // Taken before the machine is destroyed, since Ui() reaches the screens through the
        // machine.
        const nf::Ref<nf::SceneObject> screens(&Ui().Owner());
        world->Destroy(machine->Owner());
        // The screens are an object of their own and go separately; left behind, they would put a
        // second StartButton into the next pass.
        world->Destroy(*screens);
    }
}

// The screens over a data folder whose store is a folder: nothing can be written, so progress is
// kept in memory only.
class ScreensOverAStoreThatCannotSave : private nf::test::TempDir, public Screens {
protected:
    // Base classes are built in the order listed, so the temporary folder already exists when
    // Options reads its path to set up Screens. Swapping the bases would read a folder object that
    // is not built yet.
    ScreensOverAStoreThatCannotSave() : Screens(Options(*this)) {}

private:
    static nf::WorldOptions Options(const nf::test::TempDir& dir) {
        std::filesystem::create_directories(dir.File("prefs.db"));
        nf::WorldOptions options = nf::test::TestOptions();
        options.dataRoot = dir.Path().string();
        return options;
    }
};

TEST_F(Screens, TheMenuSaysNothingAboutSavingWhileTheStoreSaves) {
    Build();
    ASSERT_TRUE(world->GetPrefs().CanSave());
    EXPECT_TRUE(Ui().MenuView()->unsavedNotice) << "the template wires the notice";
    // The notice is wired in the view but cannot be found by name, which means that it exists and
    // is hidden.
    EXPECT_FALSE(ui.FindElement("UnsavedNotice"));
}

TEST_F(ScreensOverAStoreThatCannotSave, TheMenuTellsThePlayerProgressCannotBeSaved) {
    Build();
    ASSERT_FALSE(world->GetPrefs().CanSave());
    const nf::Ref<nf::SceneObject> notice = ui.FindElement("UnsavedNotice");
    ASSERT_TRUE(notice);
    const nf::Ref<nf::Label> label = notice->GetComponentInChildren<nf::Label>();
    ASSERT_TRUE(label);
    // Compared with the translation and then with the bare key, because a lookup that merely
    // handed the key back would satisfy the first check alone.
    EXPECT_EQ(label->text, LocalizationManager::Instance().GetTranslation("menu_unsaved"));
    EXPECT_NE(label->text, "menu_unsaved") << "the key has a translation";

    Tap("NewGameButton");  // a first-time player goes to the questionnaire, off the menu
    EXPECT_FALSE(ui.FindElement("UnsavedNotice"));
    Tap("QuestionnaireMenuButton");
    world.Run(1);
    EXPECT_TRUE(ui.FindElement("UnsavedNotice")) << "back on the menu, the notice is back";
}

TEST_F(Screens, EnteringTheGameWithoutTheQuestionnaireLandsInItWithinTheSameCall) {
    Build();
    // The questionnaire has not been done, so the game state hands over to the questionnaire while
    // it is being prepared. No frame runs before the checks, which shows that the change is
    // complete when ChangeState returns.
    machine->ChangeState(std::make_unique<GameState>());

    EXPECT_TRUE(In<QuestionnaireState>());
    EXPECT_FALSE(Ui().GameView()->Owner().ActiveSelf());
    EXPECT_EQ(GameSlots(), 0) << "the destroyed game state took its handler out";
    EXPECT_TRUE(Ui().QuestionnaireView()->Owner().ActiveSelf());
    EXPECT_EQ(Ui().QuestionnaireView()->OnMenuClicked.Count(), 1);
    EXPECT_TRUE(world.log->Contains(nf::LogLevel::Info, "Change state to Questionnaire"));

    Tap("QuestionnaireMenuButton");
    EXPECT_TRUE(In<MenuState>());
    EXPECT_EQ(Ui().QuestionnaireView()->OnMenuClicked.Count(), 0);
}

TEST_F(Screens, NewGameAsksOnlyAPlayerWhoFinishedTheQuestionnaire) {
    Build();
    Tap("NewGameButton");
    EXPECT_TRUE(In<QuestionnaireState>()) << "a first-time player is not asked";
    EXPECT_FALSE(Ui().MenuView()->newGamePanelQ->ActiveSelf());

    Tap("QuestionnaireMenuButton");
    world->GetPrefs().SetInt("qCompleted", 1);
    // Together with the finished questionnaire this makes the next tap open the confirmation
    // panel; cancelling must close the panel and leave this key in place.
    world->GetPrefs().SetInt("firstGame111", 1);
    Tap("NewGameButton");
    EXPECT_TRUE(In<MenuState>());
    EXPECT_TRUE(Ui().MenuView()->newGamePanelQ->ActiveSelf());
    Tap("NewGameCancelButton");
    EXPECT_FALSE(Ui().MenuView()->newGamePanelQ->ActiveSelf());
    EXPECT_TRUE(world->GetPrefs().HasKey("firstGame111"));

    // Read before confirming, because the resources are added to what the player holds: 250 souls
    // would become 500, not stay at 250.
    const int soulsBefore = world->GetPrefs().GetInt("EchoOfSoulQuantity", 0);
    Tap("NewGameButton");
    Tap("NewGameConfirmButton");
    EXPECT_FALSE(Ui().MenuView()->newGamePanelQ->ActiveSelf());
    EXPECT_EQ(world->GetPrefs().GetInt("EchoOfSoulQuantity", 0), soulsBefore + 250)
        << "the start resources come again";
}

TEST_F(Screens, EachPauseAndResumeLeavesExactlyOneHandlerInEachSlot) {
    world->GetPrefs().SetInt("qCompleted", 1);
    Build();
    Tap("StartButton");
    EXPECT_TRUE(world.log->Contains(nf::LogLevel::Info, "restart in Safe Area"));
    // Two rounds are needed to see a leak: a handler that was not removed would make a count of 1
    // become 2 the second time.
    for (int cycle = 1; cycle <= 2; ++cycle) {
        SCOPED_TRACE(cycle);
        Tap("PauseButton");
        ASSERT_TRUE(In<PauseState>());
        EXPECT_EQ(PauseSlots(), 3);
        EXPECT_EQ(GameSlots(), 0);
        Tap("ResumeButton");
        ASSERT_TRUE(In<GameState>());
        // The static cast is valid because the line above has just confirmed the type. A resume
        // must return to the run with this flag off.
        EXPECT_FALSE(static_cast<GameState*>(machine->CurrentState())->loadGameContent);
        EXPECT_EQ(GameSlots(), 1);
        EXPECT_EQ(PauseSlots(), 0);
        EXPECT_EQ(MenuSlots(), 0);
    }
    // One tap on Start and two in each of the two rounds: 1 + 2 * 2 = 5. A doubled handler would
    // show up here as extra clicks.
    EXPECT_EQ(Clicks(), 5) << "every press clicks";
    EXPECT_EQ(world.log->Count(nf::LogLevel::Error), 0);
}

TEST_F(Screens, PauseStopsGameTimeAndEveryWayOutStartsItAgain) {
    struct Way {
        const char* button;
        bool toMenu;
        const char* logged;  // what the next state says as it is prepared, or null
    };
    const Way ways[] = {
        {"ResumeButton", false, nullptr},
        {"RestartButton", false, "restart in game"},
        {"MenuButton", true, nullptr},
    };
    world->GetPrefs().SetInt("qCompleted", 1);
    Build();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.button);
        // Only the first way begins on the menu. Resume and Restart end in the game, so the
        // following ways go straight to Pause.
        if (In<MenuState>()) Tap("StartButton");
        Tap("PauseButton");
        EXPECT_EQ(TimeScale(), 0);
        const double frozen = world->GetTime().GameTime();
        world.Run(3);
        // Exact equality is right here: at a time scale of 0 the three frames add nothing at all.
        EXPECT_EQ(world->GetTime().GameTime(), frozen);

        // Start has logged a "restart in" line of its own, which the search below would otherwise
        // find.
        world.log->lines.clear();
        Tap(way.button);
        EXPECT_EQ(TimeScale(), 1);
        EXPECT_EQ(In<MenuState>(), way.toMenu);
        EXPECT_EQ(In<GameState>(), !way.toMenu);
        // The short text matches both "restart in game" and "restart in Safe Area", so a way with
        // no logged text must produce neither.
        EXPECT_EQ(world.log->Contains(nf::LogLevel::Info, "restart in"), way.logged != nullptr);
        if (way.logged) {
            EXPECT_TRUE(world.log->Contains(nf::LogLevel::Info, way.logged));
        }
    }
}

}  // namespace
}  // namespace ninefold
