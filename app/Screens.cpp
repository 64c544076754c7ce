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
    const auto sound = world.GetAssets().LoadTemplate("SoundManager");
    if (!sound || !world.Instantiate(*sound)) return false;
    return static_cast<bool>(BuildScreens(world));
}

}  // namespace ninefold::app
