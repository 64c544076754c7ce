#include "game/presentation/ParallaxScript.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/Parallax.h"

namespace ninefold {

void ParallaxScript::OnStart() {
    startPos = GetTransform().Position().y;
    if (const auto renderer = GetComponent<nf::SpriteRenderer>()) {
        length = renderer->WorldBounds().Size().y;
    } else {
        GetWorld().GetLog().Error("ParallaxScript on \"{0}\" has no sprite renderer to measure",
                                  Owner().Name());
    }
}

void ParallaxScript::OnFrame() {
    if (!camera) camera = Parallax::MainCameraObject(GetWorld());
    if (!camera) {
        if (!reportedNoCamera_) {
            GetWorld().GetLog().Error("ParallaxScript on \"{0}\" has no camera to follow",
                                      Owner().Name());
            reportedNoCamera_ = true;
        }
        return;
    }
    const float c = camera->GetTransform().Position().y;
    nf::Transform& transform = GetTransform();
    const nf::Vec3 at = transform.Position();
    transform.SetPosition({at.x, startPos + c * parallaxEffect, at.z});
    startPos = Parallax::NextStartPos(startPos, length, c, parallaxEffect);
}

}  // namespace ninefold
