#pragma once

#include "engine/core/Ref.h"

namespace nf {
class World;
}

namespace ninefold {

class StateMachine;

/// Puts the game's screens into a world: a copy of the "UIRoot" template (menu, in-run view,
/// pause screen, questionnaire and blackout, each on its own canvas) and, on an object of its
/// own, the `StateMachine` that switches between them. The machine enters the menu in its first
/// activation step, before the next frame's steps.
///
/// The engine must be installed (`nf::InstallEngine`) and the game's types registered
/// (`RegisterGameTypes`) first. Returns the machine, or empty with a logged error when the
/// template cannot be read.
nf::Ref<StateMachine> BuildScreens(nf::World& world);

}  // namespace ninefold
