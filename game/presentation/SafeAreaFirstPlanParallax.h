#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace ninefold {

/// One tile of the safe area's horizontal foreground row: it slides at a share of the camera's
/// horizontal motion, at its place in the row. Tiles with offsets …, -1, 0, 1, … form one strip.
class SafeAreaFirstPlanParallax : public nf::Behaviour {
    NF_OBJECT(SafeAreaFirstPlanParallax, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<SafeAreaFirstPlanParallax>& type) {
        type.Field("cam", &SafeAreaFirstPlanParallax::cam)
            .Field("offset", &SafeAreaFirstPlanParallax::offset)
            .Field("parallaxEffect", &SafeAreaFirstPlanParallax::parallaxEffect);
    }

    nf::Ref<nf::SceneObject> cam;  ///< the camera; the main camera's object when not authored
    float offset = 0.0f;           ///< the tile's place in the row, in tile widths
    float parallaxEffect = 0.0f;   ///< share of the camera's horizontal motion followed
    float lenght = 0.0f;           ///< tile width in world units
    float startPos = 0.0f;         ///< the tile's x when first activated
    nf::Ref<nf::SpriteRenderer> spriteRenderer;  ///< its own

protected:
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    bool reportedNoCamera_ = false;
};

}  // namespace ninefold
