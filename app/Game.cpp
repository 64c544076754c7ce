/*
 * Creates the localization object first, switches its language when a different one is asked for,
 * then builds the main scene, whose result becomes the return value.
 */
#include "app/Game.h"

#include "engine/core/World.h"
#include "game/core/BuildMainScene.h"
#include "game/core/StateMachine.h"
#include "game/presentation/LocalizationManager.h"

namespace ninefold::app {

bool LoadGame(nf::World& world, const std::string& language) {
    auto localization =
        world.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
    if (!language.empty() && language != localization->currentLang) {
        localization->ChangeLanguage(language);
    }
    return static_cast<bool>(BuildMainScene(world));
}

}  // namespace ninefold::app
