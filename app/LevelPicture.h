#pragma once

#include <string>

namespace nf {
class World;
}

namespace ninefold::app {

/// What a level picture is made of.
struct LevelPictureRequest {
    int levelId = 0;      ///< the level of the catalogue to stream
    std::string out;      ///< the PNG file to write
    int layers = -1;      ///< stop after this many layers; -1 streams until the level ends
    int maxLayers = 400;  ///< the cap for a level that never ends when `layers` is not given
};

/// Streams a level headless the way a run does, in the look of the level's circle, with an observed
/// object climbing at a steady speed (layers far below are switched off and back on as in play),
/// then draws every layer made into one tall PNG with the seams between layers marked and the
/// level's end in ember, and lists each layer's name and height range in the log. The engine and
/// the game's types must be installed. Returns the process exit code: 0 when the picture was
/// written, 1 otherwise (an unknown level, unreadable assets, a file that cannot be written), with
/// the reason logged.
int MakeLevelPicture(nf::World& world, const LevelPictureRequest& request);

}  // namespace ninefold::app
