/*
 * Places one tile of a horizontal strip from the camera's x on each physics step. The x is
 * computed afresh from tile width, offset and camera, so no error builds up over time.
 */
#include "game/presentation/SafeAreaFirstPlanParallax.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/presentation/Parallax.h"

namespace ninefold {

void SafeAreaFirstPlanParallax::OnStart() {
    spriteRenderer = GetComponent<nf::SpriteRenderer>();
    if (spriteRenderer) {
        lenght = spriteRenderer->WorldBounds().Size().x;
    } else {
        GetWorld().GetLog().Error(
            "SafeAreaFirstPlanParallax on \"{0}\" has no sprite renderer to measure",
            Owner().Name());
    }
    startPos = GetTransform().Position().x;
}

void SafeAreaFirstPlanParallax::OnPhysicsStep() {
    if (!cam) cam = Parallax::MainCameraObject(GetWorld());
    if (!cam) {
        if (!reportedNoCamera_) {
            GetWorld().GetLog().Error(
                "SafeAreaFirstPlanParallax on \"{0}\" has no camera to follow", Owner().Name());
            reportedNoCamera_ = true;
        }
        return;
    }
    nf::Transform& transform = GetTransform();
    const nf::Vec3 at = transform.Position();
    // With width 8, effect 0.5 and the camera at 20, offset -1 gives 2 and offset 0 gives 10.
    // Tiles stay one width apart only while they share the same parallaxEffect.
    transform.SetPosition(
        {lenght * offset + cam->GetTransform().Position().x * parallaxEffect, at.y, at.z});
}

}  // namespace ninefold
