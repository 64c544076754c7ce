#pragma once

#include <vector>

#include "engine/render/AnimationController.h"
#include "engine/render/Animator.h"
#include "game/items/BaseObstacle.h"

namespace ninefold {

/// A cracked, pulsing lump that hurts the character once and is gone in the same touch.
class ExplodingObstacle : public BaseObstacle {
    NF_OBJECT(ExplodingObstacle, BaseObstacle)

public:
    static void Reflect(nf::TypeBuilder<ExplodingObstacle>& type) {
        type.Field("animator", &ExplodingObstacle::animator)
            .Field("controllers", &ExplodingObstacle::controllers);
    }

    nf::Ref<nf::Animator> animator;                             ///< plays the pulsing
    std::vector<nf::Ref<nf::AnimationController>> controllers;  ///< one animation per circle

    /// Swaps in the current circle's animation.
    void ApplyCircleStyle() override;

protected:
    void OnTriggerEnter(nf::SceneObject& other) override;
};

}  // namespace ninefold
