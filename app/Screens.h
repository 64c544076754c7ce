#pragma once

#include <string>

namespace nf {
class World;
}

namespace ninefold::app {

/// Opens the game's screens (menu, in-run view, pause, settings, questionnaire, consent dialog)
/// with the managers they talk to: translations, sound, advertising and analytics, and the game
/// manager. `language`, when set, is chosen as a player would in settings.
bool LoadScreens(nf::World& world, const std::string& language);

}  // namespace ninefold::app
