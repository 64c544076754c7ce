#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/safearea/SafeArea.h"

namespace ninefold {

/// Makes the safe area under `parent` from its templates: the piece with its interface
/// ("SafeArea") and the circle-selection panel ("CircleSelectionPanel"), linked to the spot that
/// opens it, and tells the level controller and the game manager, when they exist, where the
/// piece and its player spot are. Empty, with a logged error, when the piece cannot be made;
/// without the panel the piece still works.
nf::Ref<SafeArea> BuildSafeArea(nf::World& world, const nf::Ref<nf::SceneObject>& parent = {});

}  // namespace ninefold
