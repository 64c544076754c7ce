#pragma once

#include <vector>

#include "engine/render/AnimationController.h"
#include "engine/render/Animator.h"
#include "game/level/ReplaceableStyleItem.h"

namespace ninefold {

/// A safe-area prop that plays one animation per circle; the safe area restyles it.
class ReplaceableAnimatorControllerItem : public ReplaceableStyleItem {
    NF_OBJECT(ReplaceableAnimatorControllerItem, ReplaceableStyleItem)

public:
    static void Reflect(nf::TypeBuilder<ReplaceableAnimatorControllerItem>& type) {
        type.Field("animator", &ReplaceableAnimatorControllerItem::animator)
            .Field("controllers", &ReplaceableAnimatorControllerItem::controllers);
    }

    nf::Ref<nf::Animator> animator;                             ///< what plays; its own if unset
    std::vector<nf::Ref<nf::AnimationController>> controllers;  ///< one animation per circle

    /// Plays the circle's animation; a circle the prop has none for keeps the current one.
    void Replace(CirclesOfHell circlesOfHell) override;

protected:
    void OnCreate() override;
};

}  // namespace ninefold
