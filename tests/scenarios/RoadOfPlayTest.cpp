#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/AdSimulator.h"
#include "engine/services/Analytics.h"
#include "engine/ui/UiSystem.h"
#include "game/core/BuildMainScene.h"
#include "game/core/GameDataStorageSO.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/MenuState.h"
#include "game/core/PauseState.h"
#include "game/core/QuestionnaireState.h"
#include "game/core/QuestionnaireView.h"
#include "game/core/RegisterGameTypes.h"
#include "game/core/StateMachine.h"
#include "game/level/LevelControllerSingleton.h"
#include "game/level/LevelGenerator.h"
#include "game/player/PlayerController.h"
#include "game/presentation/LocalizationManager.h"
#include "game/quests/QButtonsScripts.h"
#include "support/TestWorld.h"

namespace ninefold {
namespace {

using nf::LogLevel;
using nf::test::TestWorld;

constexpr float kFrame = 1.0f / 60.0f;

// The real game, built the way the play command builds it, played headless by a bot that taps
// the screens' buttons by name and steers the character.
class RoadOfPlay : public ::testing::Test {
protected:
    RoadOfPlay() {
        nf::InstallEngine(*world);
        RegisterGameTypes(world->Types());
        world->Service<nf::RenderSystem>().UseNone(540, 960);
        world->Service<nf::Input>().SetScreenSize(540, 960);
        world->GetPrefs().SetString("curInsLang", "en");
    }
    // The questionnaire's place: its answer, the first circle, stored as it would store it; and
    // the consent dialog's, answered on an earlier launch.
    void Launch(bool questionnaireDone = true, bool consentAnswered = true) {
        if (questionnaireDone) world->GetPrefs().SetInt("qCompleted", 0);
        if (consentAnswered) world->GetPrefs().SetString("GDRP", "refuse");
        world->CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
        machine = BuildMainScene(*world);
        ASSERT_TRUE(machine);
        world.Run(1, kFrame);
    }
    void Tap(const char* element) {
        ASSERT_TRUE(world->Service<nf::UiSystem>().Click(element)) << element;
        world.Run(1, kFrame);
    }
    void Play(float seconds) { world.Run(static_cast<int>(seconds / kFrame), kFrame); }
    template <class State>
    bool In() const {
        return dynamic_cast<State*>(machine->CurrentState()) != nullptr;
    }
    GameManager& Manager() { return GameManager::Instance(); }
    GameDataStorageSO& Storage() { return *Manager().GameDataStorageSo(); }
    LevelGenerator& Generator() {
        return *LevelControllerSingleton::Instance().GetLevelGenerator();
    }
    nf::Ref<PlayerController> Player() {
        const auto player = world->FindWithTag("Player");
        return player ? player->GetComponent<PlayerController>() : nullptr;
    }
    bool Alive() {
        const auto player = Player();
        return player && player->PlayerRb().GetBodyType() == nf::BodyType::Dynamic;
    }
    // A hit the character cannot survive: one point of damage against one point of health.
    void Die() {
        ASSERT_TRUE(Player());
        Play(3.5f);  // past the immunity a new life starts with
        Player()->TakeDamage(1);
        EXPECT_FALSE(Alive());
        Play(1.2f);  // the death animation, then the lose panel
    }
    bool LosePanelOpen() { return Manager().restartGamePanel->ActiveSelf(); }

    TestWorld world;
    nf::Ref<StateMachine> machine;
};

TEST_F(RoadOfPlay, GivingUpAfterALossKeepsTheCircleAndPaysNothing) {
    Launch();
    Tap("StartButton");
    Manager().TryStartFarmTunnel();
    Play(1);
    Die();
    ASSERT_TRUE(LosePanelOpen());
    Tap("GiveUpButton");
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
    const nf::Ref<PlayerController> runner = Player();
    const int layers = Generator().CurrentLayerId();
    Tap("PauseButton");
    ASSERT_TRUE(In<PauseState>());
    const nf::Vec3 frozenAt = runner->Owner().GetTransform().Position();
    const double frozenTime = world->GetTime().GameTime();
    Play(2);
    EXPECT_EQ(world->GetTime().GameTime(), frozenTime);
    EXPECT_EQ(runner->Owner().GetTransform().Position().y, frozenAt.y);

    Tap("ResumeButton");
    ASSERT_TRUE(In<GameState>());
    EXPECT_EQ(Player(), runner) << "the same character";
    EXPECT_EQ(Generator().CurrentLayerId(), layers) << "the same level, not made again";
    Play(0.5f);
    EXPECT_GT(world->GetTime().GameTime(), frozenTime);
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
    EXPECT_EQ(world->GetTime().TimeScale(), 1);
}

// A fresh install: consent, the menu, a new game, the questionnaire, the chosen circle, and the
// advertisement that continues a run.
TEST_F(RoadOfPlay, AFreshInstallAsksForConsentThenTheQuestionnairePicksWhereThePlayerBegins) {
    nf::AdSimulator& ads = *world->Service<nf::Advertising>().Simulator();
    ads.Settings() = {0.5f, 0.0f, 0.0f};
    world->GetPrefs().SetFloat("musicVolKey", 0.3f);
    Launch(false, false);
    EXPECT_TRUE(world->Service<nf::UiSystem>().FindElement("GDPCPanel")) << "the dialog shows";
    EXPECT_TRUE(ads.Loads().empty()) << "and nothing else starts";
    Tap("GDPCNoButton");
    EXPECT_EQ(world->GetPrefs().GetString("GDRP"), "refuse");
    EXPECT_EQ(ads.Loads().size(), 3u);
    EXPECT_EQ(ads.Loads()[0].request.Extra("npa"), "1");

    Tap("NewGameButton");
    ASSERT_TRUE(In<QuestionnaireState>());
    const QuestionnaireView& view = *machine->UI()->QuestionnaireView();
    std::vector<int> answers;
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
    answers.push_back(Manager().playerQAnswers.back());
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
    ASSERT_NE(end + 1, ids.end());
    EXPECT_EQ(*(end + 1), "Circles:CirclePassed_1");

    // Later, a confirmed new game takes the questionnaire again through its last answer.
    Tap("PauseButton");
    Tap("MenuButton");
    Tap("NewGameButton");
    Tap("NewGameConfirmButton");
    EXPECT_TRUE(In<GameState>());
    ids.clear();
    for (const auto& event : nf::OutboxAnalytics::Read(world->GetDataFolder(), world->GetLog())) {
        ids.push_back(event.id);
    }
    EXPECT_NE(std::find(ids.begin(), ids.end(), "Questionary:Restart"), ids.end());
}

}  // namespace
}  // namespace ninefold
