#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/level/Layer.h"
#include "game/level/LevelControllerSingleton.h"
#include "game/level/LevelEndTeleportTrigger.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelListSO.h"
#include "game/level/LevelSO.h"
#include "support/TestWorld.h"

namespace ninefold::test {

/// A level controller, a generator with its observed object and trigger template, and helpers
/// to author layer templates and levels in code.
class LevelTestScene {
public:
    LevelTestScene() {
        catalogue = world->GetAssets().Add("TestCatalogue", std::make_unique<LevelListSO>());
        controller =
            world->CreateObject("LevelController")->AddComponent<LevelControllerSingleton>();
        controller->levelListSO = catalogue;
        observer = world->CreateObject("Observer");
        auto triggerTemplate = world->CreateTemplate("EndTrigger");
        auto trigger = triggerTemplate->AddComponent<LevelEndTeleportTrigger>();
        trigger->halfHeight = 0.5f;
        generator = world->CreateObject("LevelGenerator")->AddComponent<LevelGenerator>();
        generator->observableObject = observer;
        generator->teleportTriggerTemplate = trigger;
        generator->maxDistance = 1000.0f;
    }

    /// A layer template of that height holding no items.
    nf::Ref<nf::SceneObject> LayerTemplate(const std::string& name, float height) {
        auto root = world->CreateTemplate(name);
        root->AddComponent<Layer>()->layerHeight = height;
        return root;
    }

    /// Adds a farm level to the catalogue; the catalogue is read when the controller starts.
    nf::Ref<LevelSO> AddLevel(int id, std::vector<nf::Ref<nf::SceneObject>> layers) {
        auto level =
            world->GetAssets().Add("Level" + std::to_string(id), std::make_unique<LevelSO>());
        level->id = id;
        level->layers = std::move(layers);
        catalogue->farmLevels.push_back(level);
        return level;
    }

    /// Starts the behaviours and a run of the level.
    void Start(int levelId) {
        controller->currentLevelId = levelId;
        world.Run(1);
        controller->StartGenerate();
    }

    void MoveObserver(float y) { observer->GetTransform().SetPosition({1.5f, y, -3.0f}); }

    /// Runs one frame with the observer inside the top layer, so the next layer is asked for.
    void ClimbOneFrame() {
        if (!generator->CreatedLayers().IsEmpty()) {
            MoveObserver(generator->CreatedLayers().First()->GetTransform().Position().y);
        }
        world.Run(1);
    }

    /// Names of the layers made, in the order they were made.
    std::vector<std::string> MadeInOrder() const {
        std::vector<std::string> names;
        for (const auto& layer : generator->DisabledLayers())
            names.push_back(layer->Owner().Name());
        std::vector<std::string> active;
        for (const auto& layer : generator->CreatedLayers())
            active.insert(active.begin(), layer->Owner().Name());
        names.insert(names.end(), active.begin(), active.end());
        return names;
    }

    float TopY() const { return generator->CreatedLayers().First()->GetTransform().Position().y; }

    nf::test::TestWorld world;
    nf::Ref<LevelListSO> catalogue;
    nf::Ref<LevelControllerSingleton> controller;
    nf::Ref<nf::SceneObject> observer;
    nf::Ref<LevelGenerator> generator;
};

}  // namespace ninefold::test
