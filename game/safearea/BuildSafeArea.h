#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/safearea/SafeArea.h"

namespace ninefold {

/// Makes the safe area under `parent` from its templates: the piece with its interface
/// ("SafeArea"), the circle-selection panel ("CircleSelectionPanel") and the skin booth's panel
/// ("SkinBoothView"), each linked to the spot that opens it, and tells the level controller, the
/// game manager and the camera, when they exist, where the piece, its player spot and its camera
/// limits are. Empty, with a logged error, when the piece cannot be made; without a panel the
/// piece still works.
nf::Ref<SafeArea> BuildSafeArea(nf::World& world, const nf::Ref<nf::SceneObject>& parent = {});

}  // namespace ninefold
