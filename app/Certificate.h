#pragma once

#include <string>

#include "game/common/GameTypes.h"

namespace nf {
class World;
}

namespace ninefold::app {

/// Opens a circle's completion certificate filled with what opening that circle pays, as the
/// story shows it when the circle's closing stage ends: a preview for artists and translators.
/// `language`, when set, is chosen as a player would in settings.
bool LoadCertificate(nf::World& world, CirclesOfHell circle, const std::string& language);

}  // namespace ninefold::app
