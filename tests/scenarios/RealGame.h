#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/NextPlatformSteering.h"
#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/AdSimulator.h"
#include "engine/services/Analytics.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/UiSystem.h"
#include "game/common/GameDataStorageSO.h"
#include "game/core/BlackoutView.h"
#include "game/core/BuildMainScene.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/MenuState.h"
#include "game/core/PauseState.h"
#include "game/core/QuestionnaireState.h"
#include "game/core/QuestionnaireView.h"
#include "game/core/RegisterGameTypes.h"
#include "game/core/StateMachine.h"
#include "game/core/UIRoot.h"
#include "game/level/LevelControllerSingleton.h"
#include "game/level/LevelGenerator.h"
#include "game/player/PlayerController.h"
#include "game/presentation/CameraControllerSingleton.h"
#include "game/presentation/Follow.h"
#include "game/presentation/LocalizationManager.h"
#include "game/quests/QButtonsScripts.h"
#include "game/safearea/InteractionOpening.h"
#include "game/safearea/RewardView.h"
#include "game/services/AdsManager.h"
#include "support/TestWorld.h"

namespace ninefold::scenario {

using nf::LogLevel;
using nf::test::TestWorld;

constexpr float kFrame = 1.0f / 60.0f;

// The real game, built the way the play command builds it, played headless by a bot that taps
// the screens' buttons by name and steers the character.
class RealGame : public ::testing::Test {
protected:
    RealGame() {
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
    nf::Vec3 CameraAt() { return world->FindWithTag("MainCamera")->GetTransform().Position(); }
    // Walks the character sideways until the tunnel entrance there offers its start, then takes
    // it, the way a player does.
    void EnterTunnel(float axis, const char* panel) {
        nf::Input& input = world->Service<nf::Input>();
        input.SetAxisOverride("Horizontal", axis);
        for (int frame = 0; frame < 600 && !world->Service<nf::UiSystem>().FindElement(panel);
             ++frame) {
            world->Step(kFrame);
        }
        input.ClearAxisOverride("Horizontal");
        ASSERT_TRUE(world->Service<nf::UiSystem>().FindElement(panel)) << panel;
        // The whole walk is in the hub, so the camera kept to it all the way.
        const Follow& follow = *CameraControllerSingleton::Instance().CameraFollow();
        EXPECT_FALSE(follow.IgnoreX()) << "the camera follows the walk";
        EXPECT_TRUE(follow.UseYRestrictions());
        Tap("StartButton");
    }
    // Climbs for at most `seconds` of game time, paying to go on after every fall like a
    // patient player; true once `done` holds.
    template <class Done>
    bool Climb(float seconds, Done done) {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            if (LosePanelOpen() && Manager().contBtn->interactable) {
                ++continues;
                Manager().contBtn->Clicked().Invoke();
            }
            app::SteerTowardNextPlatform(*world);
            world->Step(kFrame);
            if (done()) {
                app::Steer(*world, 0);
                return true;
            }
        }
        app::Steer(*world, 0);
        return false;
    }

    TestWorld world;
    nf::Ref<StateMachine> machine;
    int continues = 0;  // paid by the bot while climbing
};

}  // namespace ninefold::scenario
