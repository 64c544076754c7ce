#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/safearea/SafeArea.h"

namespace ninefold {

/// Makes the safe area from its templates: the piece with its interface ("SafeArea") and the
/// circle-selection panel ("CircleSelectionPanel"), linked to the spot that opens it. Empty,
/// with a logged error, when the piece cannot be made; without the panel the piece still works.
nf::Ref<SafeArea> BuildSafeArea(nf::World& world);

}  // namespace ninefold
