#pragma once

#include "engine/core/Ref.h"

namespace nf {
class World;
}

namespace ninefold {

class StateMachine;

/// Puts the whole game into a world: the templates "MainScene" lists (managers at the root, the
/// game world under the game manager's `Game` root), the screens, and the links between them
/// that no single template can hold. The state machine enters the menu in its first activation
/// step.
///
/// The engine must be installed, the game's types registered and the localization manager made
/// first. Returns the machine, or empty with a logged error when a part cannot be read.
nf::Ref<StateMachine> BuildMainScene(nf::World& world);

}  // namespace ninefold
