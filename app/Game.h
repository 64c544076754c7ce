#pragma once

#include <string>

namespace nf {
class World;
}

namespace ninefold::app {

/// Opens the game itself: translations, then the main scene (managers, screens, the game world).
/// `language`, when set, is chosen as a player would in settings.
bool LoadGame(nf::World& world, const std::string& language);

}  // namespace ninefold::app
