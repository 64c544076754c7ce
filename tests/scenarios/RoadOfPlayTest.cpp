#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/core/BuildMainScene.h"
#include "game/core/GameDataStorageSO.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/MenuState.h"
#include "game/core/PauseState.h"
#include "game/core/RegisterGameTypes.h"
#include "game/core/StateMachine.h"
#include "game/level/LevelControllerSingleton.h"
#include "game/level/LevelGenerator.h"
#include "game/player/PlayerController.h"
#include "game/presentation/LocalizationManager.h"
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
    // The questionnaire's place: its answer, the first circle, stored as it would store it.
    void Launch(bool questionnaireDone = true) {
        if (questionnaireDone) world->GetPrefs().SetInt("qCompleted", 0);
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

}  // namespace
}  // namespace ninefold
