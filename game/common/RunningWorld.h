#pragma once

#include "engine/core/World.h"

namespace ninefold {

// Data assets are shared records, not components, so they have no owner to ask for the world.
// They are loaded by the world that is running and live exactly as long as it does, so they
// reach its services the same way single instances do: through the current world.

/// The world that is running. Asking while none exists is a programming error and aborts.
nf::World& RunningWorld();
/// The running world's preferences store.
nf::Prefs& RunningPrefs();
/// The running world's debug log.
nf::Log& RunningLog();

}  // namespace ninefold
