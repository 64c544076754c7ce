#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderTypes.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/SoundScene.h"
#include "support/TestWorld.h"

namespace ninefold::test {

/// A headless world with the sound manager and one character made from the authored template,
/// before its first frame; the stored maximum MP is 55, as after the first game.
class PlayerScene : public ::testing::Test {
protected:
    PlayerScene() {
        PrepareWorld(*world);
        nf::RegisterPhysicsTypes(world->Types());
        nf::RegisterRenderTypes(world->Types());
        Place(*world, "SoundManager");
        world->CreateObject("GameManager")->AddComponent<GameManager>();
        world->GetPrefs().SetInt("playerMPMaxkey", 55);
        character = Place(*world, "Player");
        if (character) player = character->GetComponent<PlayerController>();
        // The authored template must load cleanly.
        for (const auto& line : world.log->Texts(nf::LogLevel::Error))
            ADD_FAILURE() << line;
    }

    /// Holds the horizontal axis at a value (0 gives it back to the controls).
    void Steer(float axis) {
        auto& input = world->Service<nf::Input>();
        if (axis == 0) {
            input.ClearAxisOverride("Horizontal");
        } else {
            input.SetAxisOverride("Horizontal", axis);
        }
    }
    /// Runs frames of one physics step each for about that many seconds of game time.
    void RunSeconds(double seconds) {
        world.Run(static_cast<int>(std::lround(seconds / nf::Time::kFixedDeltaTime)));
    }
    double Now() { return world->GetTime().GameTime(); }
    PlayerDataSO& Data() { return player->Character(); }
    nf::BodyType Body() { return player->PlayerRb().GetBodyType(); }
    float Scale() { return character->GetTransform().LocalScale().x; }
    bool EnemiesCollide() {
        return world->Service<nf::PhysicsWorld>().LayersCollide(PlayerController::kPlayerLayer,
                                                                PlayerController::kEnemyLayer);
    }
    bool LosePanelAsked() { return GameManager::Instance().WaitingAtLosePanel(); }
    /// Lets the revive immunity of the first life run out.
    void PassReviveImmunity() { RunSeconds(3.1); }

    nf::test::TestWorld world;
    nf::Ref<nf::SceneObject> character;
    nf::Ref<PlayerController> player;
};

}  // namespace ninefold::test
