#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/AdSimulator.h"
#include "engine/services/Analytics.h"
#include "engine/ui/UiSystem.h"
#include "game/core/RegisterGameTypes.h"
#include "support/TestWorld.h"

namespace ninefold::test {

/// A headless world with the game's types, a drawn-nowhere screen for taps, and quick loads.
class ServicesScene {
public:
    ServicesScene() {
        nf::InstallEngine(*world);
        RegisterGameTypes(world->Types());
        world->Service<nf::RenderSystem>().UseNone(1080, 1920);
        simulator.Settings() = {0.5f, 0.0f, 0.0f};
        world->Service<nf::Analytics>().Initialize();
    }
    /// Copies the "Services" template (advertising, analytics, consent dialog) into the scene.
    void AddServices() {
        const auto original = world->GetAssets().LoadTemplate("Services");
        services = original ? world->Instantiate(*original) : nullptr;
    }
    /// Frames of a tenth of a second of real time.
    void Seconds(float seconds) { world.Run(static_cast<int>(seconds * 10 + 0.5f), 0.1f); }
    /// The ids in the analytics outbox, oldest first.
    std::vector<std::string> Outbox() {
        std::vector<std::string> ids;
        for (const auto& event :
             nf::OutboxAnalytics::Read(world->GetDataFolder(), world->GetLog())) {
            ids.push_back(event.id);
        }
        return ids;
    }

    nf::test::TestWorld world;
    nf::AdSimulator& simulator = *world->Service<nf::Advertising>().Simulator();
    nf::UiSystem& ui = world->Service<nf::UiSystem>();
    nf::Prefs& prefs = world->GetPrefs();
    nf::Ref<nf::SceneObject> services;
};

}  // namespace ninefold::test
