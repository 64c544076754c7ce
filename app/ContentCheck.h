#pragma once

#include <cstdio>

namespace nf {
class World;
}

namespace ninefold::app {

/// Loads every data asset, template and text of the world's assets folder, and every sprite and
/// audio clip in it, the way the game would, and writes each problem found (file, key path, what
/// is wrong) and then a one-line summary to `out`. Returns the exit code: 0 when nothing is
/// wrong, 1 when some file has an error.
int CheckContent(nf::World& world, std::FILE* out);

}  // namespace ninefold::app
