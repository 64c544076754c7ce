/*
 * Swaps a prop's animation controller by circle through the base's ShowLook, which does the
 * lookup, the bounds check and the error reports.
 */
#include "game/level/ReplaceableAnimatorControllerItem.h"

#include "engine/core/World.h"

namespace ninefold {

void ReplaceableAnimatorControllerItem::OnCreate() {
    ReplaceableStyleItem::OnCreate();
    if (!animator) animator = GetComponent<nf::Animator>();
}

void ReplaceableAnimatorControllerItem::Replace(CirclesOfHell circlesOfHell) {
    ShowLook(circlesOfHell, animator, controllers, "controllers", "animator",
             &nf::Animator::SetController);
}

}  // namespace ninefold
