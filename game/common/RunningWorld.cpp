/*
 * Looks the world up afresh on each call and ends the process when there is none, since a returned
 * reference cannot be empty.
 */
#include "game/common/RunningWorld.h"

#include <cstdio>
#include <cstdlib>

namespace ninefold {

nf::World& RunningWorld() {
    nf::World* world = nf::World::Current();
    if (!world) {
        std::fputs("[error] game data was used while no world exists\n", stderr);
        std::abort();
    }
    return *world;
}

nf::Prefs& RunningPrefs() {
    return RunningWorld().GetPrefs();
}

nf::Log& RunningLog() {
    return RunningWorld().GetLog();
}

}  // namespace ninefold
