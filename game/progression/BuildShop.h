#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace ninefold {

/// Makes the shop screen from its template ("ShopView") under the safe-area piece and links it
/// to the piece's stall ("ShopStall"), its panel switch and its money counter. Without a stall
/// or a screen the error is logged and the safe area goes on without a shop.
void LinkShop(nf::World& world, const nf::Ref<nf::SceneObject>& piece);

}  // namespace ninefold
