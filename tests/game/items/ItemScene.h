#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderTypes.h"
#include "game/core/GameManager.h"
#include "game/level/LevelControllerSingleton.h"
#include "game/level/LevelListSO.h"
#include "game/presentation/SoundScene.h"
#include "support/TestWorld.h"

namespace ninefold::test {

/// A world with the game's types, the authored sound manager, a level controller with an empty
/// catalogue, the game manager that owns the current circle, and helpers that make the character
/// and count the sounds it hears.
class ItemScene {
public:
    ItemScene() {
        PrepareWorld(*world);
        nf::RegisterRenderTypes(world->Types());
        nf::RegisterPhysicsTypes(world->Types());
        sound = PlaceSoundManager(*world);
        auto catalogue = world->GetAssets().Add("ItemCatalogue", std::make_unique<LevelListSO>());
        controller =
            world->CreateObject("LevelController")->AddComponent<LevelControllerSingleton>();
        controller->levelListSO = catalogue;
        manager = world->CreateObject("GameManager")->AddComponent<GameManager>();
        world.Run(1);
        Audio().ClearRequests();
    }

    nf::AudioSystem& Audio() { return world->Service<nf::AudioSystem>(); }
    nf::PhysicsWorld& Physics() { return world->Service<nf::PhysicsWorld>(); }

    /// How often a one-shot of that clip was asked for since the scene was set up.
    int Plays(const std::string& clip) {
        const auto& requests = Audio().Requests();
        return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const auto& r) {
            return r.kind == nf::AudioRequestKind::OneShot && r.clip == clip;
        }));
    }

    /// The character: tagged "Player", on physics layer 9, a dynamic body with a small box.
    nf::Ref<nf::SceneObject> MakePlayer(nf::Vec2 at, nf::Vec2 velocity = {}) {
        auto player = world->CreateObject("Player");
        player->SetTag("Player");
        player->SetLayer(9);
        player->GetTransform().SetPosition({at.x, at.y, 0.0f});
        auto body = player->AddComponent<nf::PhysicsBody>();
        body->SetFreezeRotation(true);
        body->SetVelocity(velocity);
        player->AddComponent<nf::BoxCollider>()->SetSize({0.5f, 0.6f});
        return player;
    }

    /// The authored character at `at`, hanging in the air (no gravity), before its first frame.
    nf::Ref<nf::SceneObject> PlaceCharacter(nf::Vec2 at) {
        world->GetPrefs().SetInt("playerMPMaxkey", 55);
        auto character = Place(*world, "Player");
        if (!character) return character;
        character->GetTransform().SetPosition({at.x, at.y, 0.0f});
        character->GetComponent<nf::PhysicsBody>()->SetGravityScale(0.0f);
        return character;
    }

    nf::test::TestWorld world;
    nf::Ref<SoundManager> sound;
    nf::Ref<LevelControllerSingleton> controller;
    nf::Ref<GameManager> manager;  ///< owns the current circle
};

}  // namespace ninefold::test
