#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace nf {
class World;
}

namespace ninefold {

class StateMachine;

/// Links the four upgrade statues standing in the safe-area piece `piece`: the game manager
/// refreshes them, the progress wiper resets them (kamikaze, magnet, sturdy boy, mana), and each
/// one's panel joins the hub's panel switch. A statue the piece lacks is logged and left out.
void LinkUpgradeStatues(nf::World& world, const nf::Ref<nf::SceneObject>& piece);

/// Puts the whole game into a world: the templates "MainScene" lists (managers at the root, the
/// game world under the game manager's `Game` root), the screens, and the links between them
/// that no single template can hold. The state machine enters the menu in its first activation
/// step.
///
/// The engine must be installed, the game's types registered and the localization manager made
/// first. Returns the machine, or empty with a logged error when a part cannot be read.
nf::Ref<StateMachine> BuildMainScene(nf::World& world);

}  // namespace ninefold
