#include "game/level/ReplaceableAnimatorControllerItem.h"

#include "engine/core/World.h"

namespace ninefold {

void ReplaceableAnimatorControllerItem::OnCreate() {
    ReplaceableStyleItem::OnCreate();
    if (!animator) animator = GetComponent<nf::Animator>();
}

void ReplaceableAnimatorControllerItem::Replace(CirclesOfHell circlesOfHell) {
    if (!animator) animator = GetComponent<nf::Animator>();
    const auto index = static_cast<std::size_t>(circlesOfHell);
    if (index >= controllers.size()) {
        ReportMissingLook(circlesOfHell, "controllers");
        return;
    }
    if (!animator) {
        GetWorld().GetLog().Error("ReplaceableAnimatorControllerItem on \"{0}\" has no animator",
                                  Owner().Name());
        return;
    }
    animator->SetController(controllers[index]);
}

}  // namespace ninefold
