#include "game/player/WrapScreen.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace ninefold {

void WrapScreen::OnPhysicsStep() {
    TransformOfScreen::OnPhysicsStep();
    if (!isOffscreen) return;
    const nf::Ref<nf::Camera> camera = nf::Camera::Main(GetWorld());
    if (!camera) return;
    // Only x comes from the round trip through the viewport: height and depth stay exactly.
    const nf::Vec3 at = GetTransform().Position();
    GetTransform().SetPosition({camera->ViewportToWorld(viewportPos).x, at.y, at.z});
}

}  // namespace ninefold
