/*
 * Tests the object's viewport x against two limits in each physics step and leaves the outcome in
 * isOffscreen and viewportPos.
 */
#include "game/player/TransformOfScreen.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace ninefold {

void TransformOfScreen::OnCreate() {
    // Computed once here, so a later change to padding moves neither limit; 0.1 gives -0.1 and
    // 1.1.
    left = 0 - padding;
    right = 1 + padding;
}

void TransformOfScreen::OnPhysicsStep() {
    // Cleared before the camera test, so a step without a camera cannot keep an old true.
    isOffscreen = false;
    // Without a camera there is no screen to leave.
    const nf::Ref<nf::Camera> camera = nf::Camera::Main(GetWorld());
    if (!camera) return;
    viewportPos = camera->WorldToViewport(GetTransform().Position());
    if (viewportPos.x < left) {
        isOffscreen = true;
        viewportPos.x = right;
    } else if (viewportPos.x > right) {
        isOffscreen = true;
        viewportPos.x = left;
    }
}

}  // namespace ninefold
