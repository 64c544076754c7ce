/*
 * Plays whole stretches of the real game without a window, tapping buttons by name and steering
 * the character, and checks the game's state after each step. Every test starts with its own
 * Launch on a fresh world, and its later steps build on the balances, panels and circle that the
 * earlier ones left. Time moves only while a helper runs frames, so a check straight after a Tap
 * sees the game one frame later, and a Play before a check gives the game time to settle.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "scenarios/RealGame.h"

namespace ninefold {
namespace {

using nf::LogLevel;
using scenario::kFrame;

class RoadOfPlay : public scenario::RealGame {};

// One continuous playthrough: the order of the steps matters, since the expected balances carry
// over from one step to the next.
TEST_F(RoadOfPlay, MenuSafeAreaFarmRunDeathAPaidContinueTheRewardAndTheStoryTunnel) {
    // Adverts that always load and may be closed at once.
    world->Service<nf::Advertising>().Simulator()->Settings() = {0.5f, 0.0f, 0.0f};
    Launch();
    EXPECT_TRUE(In<MenuState>());
    Tap("StartButton");
    // An ASSERT that fails inside Launch or Tap leaves only that helper, not the test, so the
    // state the next steps rely on is asserted here again.
    ASSERT_TRUE(In<GameState>());
    EXPECT_TRUE(Manager().IsInSafeArea());
    ASSERT_TRUE(Player());
    EXPECT_EQ(Storage().EchoOfSoulQuantity(), 250) << "the first game's start resources";
    EXPECT_EQ(Manager().CurrentSafeAreaData()->CraftMaterialQuantity(), 15);
    // In the hub the camera stands on its floor and never shows past its walls.
    const Follow& follow = *CameraControllerSingleton::Instance().CameraFollow();
    Play(0.2f);
    // The camera's position is its centre; taking off half the view's height gives the lower edge,
    // which must lie on the bottom marker.
    EXPECT_FLOAT_EQ(CameraAt().y - follow.HalfCamRWHeigth(),
                    follow.restrictionBottomY->GetTransform().Position().y);

    EnterTunnel(-1, "FarmPanel");
    // EnterTunnel has tapped the start by itself, so the run is already on when it returns.
    EXPECT_TRUE(Manager().isFarm);
    EXPECT_FALSE(Manager().IsInSafeArea());
    Play(1);
    EXPECT_FALSE(Generator().CreatedLayers().IsEmpty()) << "the farm level streams";
    EXPECT_EQ(CameraAt().x, 0) << "a run keeps the camera on the level's middle";
    EXPECT_FLOAT_EQ(CameraAt().y, Player()->Owner().GetTransform().Position().y + follow.offset.y);

    Die();
    ASSERT_TRUE(LosePanelOpen());
    EXPECT_EQ(Manager().CostContinue(), 8);
    Tap("ContinueButton");
    EXPECT_FALSE(LosePanelOpen());
    // The 250 souls of the start less the price of 8.
    EXPECT_EQ(Storage().EchoOfSoulQuantity(), 242);
    EXPECT_TRUE(Alive()) << "the character climbs on where it fell";

    // Measured after the continue, so that the climb is counted from where the character goes on
    // and not from the bottom of the level.
    const float startY = Player()->Owner().GetTransform().Position().y;
    // The balances of the frame before the arrival: what the arrival adds is the reward.
    int souls = 0;
    int demons = 0;
    int materials = 0;
    float highest = startY;
    // Climb calls this after each step. The arrival is tested first and returns before the
    // balances are read again, so they stay those of the last frame inside the run. Continues paid
    // on earlier frames are therefore in them already, and sampling before the test would hide the
    // reward.
    ASSERT_TRUE(Climb(240,
                      [&] {
                          if (Manager().IsInSafeArea()) return true;
                          // There may be no character to ask on some frame; the highest point so
                          // far then stands.
                          if (const auto player = Player()) {
                              highest =
                                  std::max(highest, player->Owner().GetTransform().Position().y);
                          }
                          souls = Storage().EchoOfSoulQuantity();
                          demons = Storage().EchoesOfDemonSoulsQuantity();
                          materials = Manager().CurrentSafeAreaData()->CraftMaterialQuantity();
                          return false;
                      }))
        << "the bot climbed to " << highest << " from " << startY;
    EXPECT_GT(highest, startY + 20) << "a real climb, not a jump";
    EXPECT_FALSE(Manager().isFarm);
    // These differences hold what the arrival frame added and nothing of the souls picked up on
    // the way.
    const int paidSouls = Storage().EchoOfSoulQuantity() - souls;
    const int paidDemons = Storage().EchoesOfDemonSoulsQuantity() - demons;
    const int paidMaterials = Manager().CurrentSafeAreaData()->CraftMaterialQuantity() - materials;
    ASSERT_TRUE(Manager().rewardView);
    EXPECT_TRUE(Manager().rewardView->Owner().ActiveSelf()) << "the reward popup";
    // A reference, not a copy: the checks after the advertisement read the popup's amounts as they
    // are by then.
    const RewardView& popup = *Manager().rewardView;
    // Each comparison counts as 0 or 1, so amounts such as 30, 0 and 2 add up to two kinds.
    EXPECT_EQ((popup.soul > 0) + (popup.dsoul > 0) + (popup.craft > 0), 2) << "two kinds";
    EXPECT_EQ(paidSouls, popup.soul);
    EXPECT_EQ(paidDemons, popup.dsoul);
    EXPECT_EQ(paidMaterials, popup.craft);
    EXPECT_EQ(Manager().CurrentCircleOfHell(), CirclesOfHell::First);
    Play(1);
    EXPECT_FALSE(machine->UI()->BlackoutView()->Owner().ActiveSelf()) << "the blackout cleared";

    // The doubling advertisement pays the same reward again once it is closed, and only once.
    const int shownSouls = Storage().EchoOfSoulQuantity();
    // The first payment is already in these balances, so the advertisement must add the popup's
    // amounts exactly once more. With a popup of 30 souls, the total paid over the balance before
    // the arrival goes from 30 to 60.
    const int shownDemons = Storage().EchoesOfDemonSoulsQuantity();
    const int shownMaterials = Manager().CurrentSafeAreaData()->CraftMaterialQuantity();
    // Rules out an advertisement that has not loaded before the button that shows it is tapped.
    ASSERT_TRUE(AdsManager::Instance().doubleLoaded);
    Tap("DoubleButton");
    EXPECT_EQ(Storage().EchoOfSoulQuantity(), shownSouls) << "nothing before the advert closes";
    Tap(nf::AdSimulator::kCloseName);
    // The closing tap runs a single frame; a few more leave room for the reward to be paid.
    Play(0.1f);
    EXPECT_EQ(Storage().EchoOfSoulQuantity(), shownSouls + popup.soul);
    EXPECT_EQ(Storage().EchoesOfDemonSoulsQuantity(), shownDemons + popup.dsoul);
    EXPECT_EQ(Manager().CurrentSafeAreaData()->CraftMaterialQuantity(),
              shownMaterials + popup.craft);
    EXPECT_FALSE(world->Service<nf::UiSystem>().FindElement("DoubleButton"));
    Tap("OkButton");
    EXPECT_FALSE(Manager().rewardView->Owner().ActiveSelf());

    // The story tunnel opens the second circle, pays its reward once and stores it as playable.
    EnterTunnel(1, "StoryPanel");
    EXPECT_TRUE(Manager().isStory);
    int beforeStory = 0;  // the souls of the frame before the arrival
    // The same sampling as in the farm climb: the arrival returns first, so the balance kept is
    // from the frame before it.
    ASSERT_TRUE(Climb(300, [&] {
        if (Manager().IsInSafeArea()) return true;
        beforeStory = Storage().EchoOfSoulQuantity();
        return false;
    }));
    EXPECT_EQ(Manager().CurrentCircleOfHell(), CirclesOfHell::Second);
    EXPECT_TRUE(Storage().CircleOfHellIsOpen(CirclesOfHell::Second));
    // Ids count from zero here, so 1 is the second circle.
    EXPECT_EQ(Storage().CurrentPalyableCircleOfHellId(), 1);
    EXPECT_EQ(world->GetPrefs().GetInt("SecondRewardStatus", 0), 1);
    const Reward* reward = Manager().rewards->TryGetReward(CirclesOfHell::Second);
    ASSERT_NE(reward, nullptr);
    // A lower bound, so anything else the arrival may pay does not break the check.
    EXPECT_GE(Storage().EchoOfSoulQuantity(), beforeStory + reward->EchoOfSoulQuantity());
    EXPECT_TRUE(world.log->Contains(LogLevel::Info, "Reward: eos - "));
    const int afterStory = Storage().EchoOfSoulQuantity();
    // The stored status is 1 by now, and a second call for the same circle must leave the balance
    // as it is.
    Manager().GiveRewardForOpenSafeArea(CirclesOfHell::Second);
    EXPECT_EQ(Storage().EchoOfSoulQuantity(), afterStory) << "the opening reward is paid once";
}

// The expected balances are the untouched start resources, 250 souls and 15 materials: neither the
// loss nor giving up may cost or pay anything.
TEST_F(RoadOfPlay, GivingUpAfterALossKeepsTheCircleAndPaysNothing) {
    Launch();
    Tap("StartButton");
    // Starts the run directly, without the walk to the tunnel, because the hub is not what this
    // test is about.
    Manager().TryStartFarmTunnel();
    Play(1);
    Die();
    ASSERT_TRUE(LosePanelOpen());
    Tap("GiveUpButton");
    Play(0.1f);  // arriving in the hub's entry zone ends the level
    EXPECT_FALSE(LosePanelOpen());
    EXPECT_TRUE(In<GameState>()) << "giving up stays in the game, in the safe area";
    EXPECT_TRUE(Manager().IsInSafeArea());
    EXPECT_TRUE(Alive());
    EXPECT_EQ(Manager().CurrentCircleOfHell(), CirclesOfHell::First);
    EXPECT_EQ(Storage().EchoOfSoulQuantity(), 250);
    EXPECT_EQ(Storage().EchoesOfDemonSoulsQuantity(), 0);
    EXPECT_EQ(Manager().CurrentSafeAreaData()->CraftMaterialQuantity(), 15);
    EXPECT_TRUE(Generator().CreatedLayers().IsEmpty()) << "the level is gone";
}

TEST_F(RoadOfPlay, PauseFreezesTheRunAndResumeContinuesItUnchanged) {
    Launch();
    Tap("StartButton");
    Manager().TryStartFarmTunnel();
    Play(1);
    // Kept from before the pause, to tell the same character from a new one made in its place.
    const nf::Ref<PlayerController> runner = Player();
    const int layers = Generator().CurrentLayerId();
    Tap("PauseButton");
    ASSERT_TRUE(In<PauseState>());
    const nf::Vec3 frozenAt = runner->Owner().GetTransform().Position();
    const double frozenTime = world->GetTime().GameTime();
    // Frames keep running for two seconds while the game's own clock must stand still, so the time
    // is compared exactly, without a tolerance.
    Play(2);
    EXPECT_EQ(world->GetTime().GameTime(), frozenTime);
    EXPECT_EQ(runner->Owner().GetTransform().Position().y, frozenAt.y);

    Tap("ResumeButton");
    ASSERT_TRUE(In<GameState>());
    // Equal references mean the same object; a level restarted behind the pause would give another
    // one.
    EXPECT_EQ(Player(), runner) << "the same character";
    EXPECT_EQ(Generator().CurrentLayerId(), layers) << "the same level, not made again";
    Play(0.5f);
    EXPECT_GT(world->GetTime().GameTime(), frozenTime);
}

// The system's back and a trip away from the game reach the run the way the pause button does,
// and never through a panel that covers it.
TEST_F(RoadOfPlay, BackPausesAndResumesAndComingBackFromAwayFindsTheRunPaused) {
    Launch();
    Tap("StartButton");
    Manager().TryStartFarmTunnel();
    Play(1);
    nf::Input& input = world->Service<nf::Input>();
    // Press and release arrive before any frame runs, as a quick tap does. The second frame is
    // there to show a press that is handled twice, which would pause and resume at once.
    const auto back = [&](nf::KeyCode key) {
        input.PressKey(key);
        input.ReleaseKey(key);
        world.Run(2, kFrame);
    };
    back(SDLK_AC_BACK);
    ASSERT_TRUE(In<PauseState>()) << "back pauses the run";
    // Another key than the first time: both must work as the back.
    back(SDLK_ESCAPE);
    ASSERT_TRUE(In<GameState>()) << "back again resumes it, not pause-resume in one frame";

    // The events go straight to the input, so no real window has to lose the focus. Only the type
    // and the window event are filled in; the rest stays zero.
    SDL_Event away{};
    away.type = SDL_WINDOWEVENT;
    away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.HandleEvent(away);
    away.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    input.HandleEvent(away);
    // Both focus events came between two frames, so the run must end up paused even though no
    // frame ever saw the game without focus.
    Play(0.1f);
    EXPECT_TRUE(In<PauseState>()) << "a run the player left comes back paused";
    Tap("ResumeButton");
    // Extra frames after the resume would show a focus loss that is still remembered and pauses
    // the run again.
    Play(0.1f);
    EXPECT_TRUE(In<GameState>()) << "and stays resumed";

    Die();
    ASSERT_TRUE(LosePanelOpen());
    back(SDLK_AC_BACK);
    EXPECT_TRUE(In<GameState>()) << "the lose panel covers the pause button: back does nothing";
}

// Every panel of the game, opened where a player opens it, lies over everything else: the
// button under it, a world tap and a steering press reach nothing; the back and a tap on the dim
// close it as far as it allows; a panel opened over another closes that one.
TEST_F(RoadOfPlay, EveryPanelCoversWhatIsUnderItAndClosesAsItAllows) {
    world->Service<nf::Advertising>().Simulator()->Settings() = {0.5f, 0.0f, 0.0f};
    Launch();
    nf::UiSystem& ui = world->Service<nf::UiSystem>();
    nf::Input& input = world->Service<nf::Input>();
    // Opens the spot's interaction directly instead of walking the character there. The frame that
    // follows lets the panel come up before it is checked.
    const auto open = [&](const char* point) {
        const nf::Ref<nf::SceneObject> spot = world->Find(point);
        ASSERT_TRUE(spot) << point;
        spot->GetComponent<InteractionOpening>()->OpenInteraction();
        world.Run(1, kFrame);
    };
    struct Case {
        std::string panel;  // the object the panel is on
        const char* under;  // a button of the screen it opens over
        bool backCloses;    // a question that must be answered keeps it open
        bool dimCloses;
    };
    // Checks the panel now on top and hands it back, or an empty reference when none is open. It
    // returns a value, so it cannot use ASSERT, which needs a void function; it records the
    // failure and leaves the caller to stop.
    const auto check = [&](const Case& c) {
        SCOPED_TRACE(c.panel);
        const nf::Ref<nf::ModalPanel> top = ui.TopPanel();
        if (!top) {
            ADD_FAILURE() << "no panel is open";
            return top;
        }
        EXPECT_EQ(top->Owner().Name(), c.panel);
        EXPECT_FALSE(ui.Clickable(c.under)) << "the button under the panel is out of reach";
        // The corner is outside every panel's box: the dim catches it, nothing steers.
        EXPECT_TRUE(ui.PointerOverUi(2, 958));
        return top;
    };
    const auto back = [&] {
        input.PressKey(SDLK_AC_BACK);
        input.ReleaseKey(SDLK_AC_BACK);
        world.Run(2, kFrame);
    };
    // Tries one way of closing and compares the result with what the case allows. A panel that
    // refuses stays open, so the next call can try the other way without opening it again; one
    // that closes has to be reopened first.
    const auto closes = [&](const Case& c, bool byBack) {
        SCOPED_TRACE(c.panel + (byBack ? " by the back" : " by a tap on the dim"));
        const nf::Ref<nf::ModalPanel> top = check(c);
        if (!top) return;
        if (byBack) {
            back();
        } else {
            ui.PointerDown(2, 958);
            ui.PointerUp(2, 958);
            world.Run(1, kFrame);
        }
        // Asked of the panel that was on top before the attempt, as the system may have none to
        // give any more.
        const bool closed = !top->Owner().ActiveSelf();
        EXPECT_EQ(closed, byBack ? c.backCloses : c.dimCloses) << (byBack ? "back" : "dim");
        // With the panel closed none may be left on top, and with it still open there must be one:
        // no other panel lies beneath.
        EXPECT_EQ(!ui.TopPanel(), closed);
    };

    const Case newGame{"NewGamePanelQ", "StartButton", true, true};
    const Case consent{"GDPCPanel", "StartButton", false, false};
    Tap("SettingsButton");
    ASSERT_TRUE(ui.TopPanel());
    // The screen is taken from the open panel and not looked up by name, and the reference still
    // serves when the screen is hidden.
    const nf::Ref<nf::SceneObject> settingsScreen(&ui.TopPanel()->Owner());
    const Case settingsNamed{settingsScreen->Name(), "StartButton", true, true};
    closes(settingsNamed, true);
    Tap("SettingsButton");
    closes(settingsNamed, false);
    Tap("NewGameButton");
    closes(newGame, true);
    Tap("NewGameButton");
    closes(newGame, false);
    Tap("SettingsButton");
    Tap("ConsentButton");
    EXPECT_FALSE(settingsScreen->ActiveSelf())
        << "the consent dialog opened from the settings takes their place";
    // Neither way closes the consent dialog, so it stays up for both calls and only its own button
    // ends it.
    closes(consent, true);
    closes(consent, false);
    Tap("GDPCNoButton");
    EXPECT_FALSE(ui.TopPanel());

    Tap("StartButton");
    ASSERT_TRUE(Manager().IsInSafeArea());
    // From here on the screen underneath is the game's, so the button that must be out of reach is
    // the pause button.
    const Case circles{"Panel", "PauseButton", true, true};
    open("SkinBoothPlace");
    ASSERT_TRUE(ui.TopPanel());
    const nf::Ref<nf::SceneObject> boothPanel(&ui.TopPanel()->Owner());
    const Case boothNamed{boothPanel->Name(), "PauseButton", true, true};
    closes(boothNamed, true);
    open("SkinBoothPlace");
    closes(boothNamed, false);
    open("CircleSelectionSpot");
    closes(circles, true);
    // The booth is left open on purpose, so that the next panel opens over it.
    open("SkinBoothPlace");
    open("CircleSelectionSpot");
    EXPECT_FALSE(boothPanel->ActiveSelf()) << "never two panels at once";
    closes(circles, false);

    Manager().TryStartFarmTunnel();
    Play(1);
    Die();
    ASSERT_TRUE(LosePanelOpen());
    const Case lose{"LosePanel", "PauseButton", false, false};
    closes(lose, true);
    closes(lose, false);
    EXPECT_TRUE(In<GameState>()) << "the lost run waits for the player's answer";
}

TEST_F(RoadOfPlay, RestartFromPauseStartsANewRunOfTheSameLevel) {
    Launch();
    Tap("StartButton");
    Manager().TryStartFarmTunnel();
    Play(1);
    // Held across the restart; the reference turns empty when its character is destroyed, which is
    // how the test sees that the run was really made anew.
    const nf::Ref<PlayerController> first = Player();
    Tap("PauseButton");
    Tap("RestartButton");
    ASSERT_TRUE(In<GameState>());
    EXPECT_FALSE(first) << "the old character is gone";
    ASSERT_TRUE(Player());
    EXPECT_EQ(LevelControllerSingleton::Instance().CurrentLevelId(), 11);
    EXPECT_TRUE(Manager().isFarm);
    EXPECT_FALSE(Manager().IsInSafeArea());
    EXPECT_TRUE(Generator().Generate());
    // The pause had stopped the game's time, so a restart out of it has to set the scale back or
    // the new run would stand still.
    EXPECT_EQ(world->GetTime().TimeScale(), 1);
}

TEST_F(RoadOfPlay, MenuFromPauseEndsTheRun) {
    Launch();
    Tap("StartButton");
    Manager().TryStartFarmTunnel();
    Play(1);
    Tap("PauseButton");
    Tap("MenuButton");
    EXPECT_TRUE(In<MenuState>());
    EXPECT_FALSE(Player());
    EXPECT_TRUE(Generator().CreatedLayers().IsEmpty());
    EXPECT_FALSE(Manager().Game->ActiveSelf());
    EXPECT_FALSE(Manager().isFarm);
    // Leaving through the menu skips the resume, yet time must run again for whatever is played
    // next.
    EXPECT_EQ(world->GetTime().TimeScale(), 1);
    // The camera is given a few frames to get back before its place is compared.
    Play(0.1f);
    EXPECT_EQ(CameraAt(), Follow::kMainMenuPosition) << "the camera is back at the menu";
}

// A fresh install: consent, the menu, a new game, the questionnaire, the chosen circle, and the
// advertisement that continues a run.
TEST_F(RoadOfPlay, AFreshInstallAsksForConsentThenTheQuestionnairePicksWhereThePlayerBegins) {
    nf::AdSimulator& ads = *world->Service<nf::Advertising>().Simulator();
    ads.Settings() = {0.5f, 0.0f, 0.0f};
    // Stored before the launch, so that the end of the questionnaire can show that the wipe spares
    // it.
    world->GetPrefs().SetFloat("musicVolKey", 0.3f);
    // Neither the questionnaire's answer nor the consent is stored, which is what makes this a
    // first launch.
    Launch(false, false);
    EXPECT_TRUE(world->Service<nf::UiSystem>().FindElement("GDPCPanel")) << "the dialog shows";
    EXPECT_TRUE(ads.Loads().empty()) << "and nothing else starts";
    Tap("GDPCNoButton");
    EXPECT_EQ(world->GetPrefs().GetString("GDRP"), "refuse");
    EXPECT_EQ(ads.Loads().size(), 3u);
    // The refusal must travel with the request: this extra asks for advertisements that are not
    // personalised.
    EXPECT_EQ(ads.Loads()[0].request.Extra("npa"), "1");

    Tap("NewGameButton");
    ASSERT_TRUE(In<QuestionnaireState>());
    const QuestionnaireView& view = *machine->UI()->QuestionnaireView();
    std::vector<int> answers;
    // Stops before the last question, which is answered by the fall button below. Adding one on
    // the left also keeps an empty list from wrapping the unsigned size around.
    for (std::size_t q = 0; q + 1 < view.questions.size(); ++q) {
        // Always the last answer of a panel: the bot is a contrarian.
        const auto& options = view.questions[q]->GetComponent<QButtonsScripts>()->answers;
        answers.push_back(options.back().hellLvl);
        Tap(options.back().button->Owner().Name().c_str());
    }
    Tap("FallButton");
    ASSERT_TRUE(In<GameState>());
    ASSERT_TRUE(world->GetPrefs().HasKey("qCompleted"));
    const int circle = world->GetPrefs().GetInt("qCompleted");
    // The last panel's answer was not collected in the loop, so it is taken from the manager,
    // which keeps the player's answers.
    answers.push_back(Manager().playerQAnswers.back());
    // The circle is the most frequent answer, worked out again here from the answers the bot gave.
    EXPECT_EQ(circle, QButtonsScripts::MostFrequent(answers));
    EXPECT_EQ(static_cast<int>(Manager().CurrentCircleOfHell()), circle);
    EXPECT_TRUE(Manager().IsInSafeArea());
    EXPECT_EQ(Storage().EchoOfSoulQuantity(), 250);
    EXPECT_EQ(Manager().CurrentSafeAreaData()->CraftMaterialQuantity(), 15);
    // The wipe before the questionnaire kept the device's settings.
    EXPECT_EQ(world->GetPrefs().GetString("GDRP"), "refuse");
    EXPECT_EQ(world->GetPrefs().GetString("curInsLang"), "en");
    EXPECT_FLOAT_EQ(world->GetPrefs().GetFloat("musicVolKey"), 0.3f);

    // A continue after an advertisement starts the prices over.
    Manager().TryStartFarmTunnel();
    Play(1);
    Die();
    ASSERT_TRUE(LosePanelOpen());
    EXPECT_EQ(Manager().CostContinue(), 8);
    Tap("ContinueButton");
    Die();
    // The price grew from 8 to 12 with the paid continue; after the one by advertisement the next
    // loss asks for 8 again.
    EXPECT_EQ(Manager().CostContinue(), 12);
    Tap("AdsButton");
    Tap(nf::AdSimulator::kCloseName);
    Play(0.1f);
    EXPECT_FALSE(LosePanelOpen());
    Die();
    EXPECT_EQ(Manager().CostContinue(), 8);
    Tap("GiveUpButton");

    std::vector<std::string> ids;
    for (const auto& event : nf::OutboxAnalytics::Read(world->GetDataFolder(), world->GetLog())) {
        ids.push_back(event.id);
    }
    const auto end = std::find(ids.begin(), ids.end(), "Questionary:End");
    ASSERT_NE(end, ids.end());
    // The event after the end is read next, so there has to be one; reading past the last id would
    // be undefined.
    ASSERT_NE(end + 1, ids.end());
    EXPECT_EQ(*(end + 1), "Circles:CirclePassed_1");

    // Later, a confirmed new game takes the questionnaire again through its last answer.
    Tap("PauseButton");
    Tap("MenuButton");
    Tap("NewGameButton");
    // This time there is a game to lose, so the new game goes through the confirmation, which the
    // first one did not show.
    Tap("NewGameConfirmButton");
    // The game follows at once, without the questions being tapped through a second time.
    EXPECT_TRUE(In<GameState>());
    // Each read returns the whole outbox, so the old ids are dropped before the list is filled
    // again.
    ids.clear();
    for (const auto& event : nf::OutboxAnalytics::Read(world->GetDataFolder(), world->GetLog())) {
        ids.push_back(event.id);
    }
    EXPECT_NE(std::find(ids.begin(), ids.end(), "Questionary:Restart"), ids.end());
}

}  // namespace
}  // namespace ninefold
