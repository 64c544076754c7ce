#pragma once

#include "engine/core/World.h"

namespace ninefold::bench {

/// A world that logs nothing to the console, reads the game's assets and draws the same random
/// numbers on every run.
inline nf::WorldOptions SeededGameOptions() {
    nf::WorldOptions options;
    options.consoleLog = false;
    options.assetsRoot = NINEFOLD_ASSETS_DIR;
    options.randomSeed = 1;
    options.clockSeed = 1;
    return options;
}

}  // namespace ninefold::bench
