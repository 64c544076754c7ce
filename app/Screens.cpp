#include "app/Screens.h"

#include "engine/core/World.h"
#include "game/core/BuildScreens.h"
#include "game/core/StateMachine.h"
#include "game/presentation/LocalizationManager.h"

namespace ninefold::app {

bool LoadScreens(nf::World& world, const std::string& language) {
    auto localization =
        world.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
    if (!language.empty() && language != localization->currentLang) {
        localization->ChangeLanguage(language);
    }
    // The services come before the game manager, whose start-up shows their consent dialog or
    // starts their advertisements.
    for (const char* name : {"SoundManager", "Services", "GameManager"}) {
        const auto original = world.GetAssets().LoadTemplate(name);
        if (!original || !world.Instantiate(*original)) return false;
    }
    return static_cast<bool>(BuildScreens(world));
}

}  // namespace ninefold::app
