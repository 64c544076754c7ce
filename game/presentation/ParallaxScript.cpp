/*
 * Measures its sprite's height once at the start, then hands its own fields to
 * Parallax::FollowCamera every frame, so both kinds of plane share one motion rule.
 */
#include "game/presentation/ParallaxScript.h"

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/Parallax.h"

namespace ninefold {

void ParallaxScript::OnStart() {
    startPos = GetTransform().Position().y;
    if (const auto renderer = GetComponent<nf::SpriteRenderer>()) {
        length = renderer->WorldBounds().Size().y;
    } else {
        // Length stays 0 here, so NextStartPos leaves the base height alone.
        GetWorld().GetLog().Error("ParallaxScript on \"{0}\" has no sprite renderer to measure",
                                  Owner().Name());
    }
}

void ParallaxScript::OnFrame() {
    Parallax::FollowCamera(*this, camera, startPos, length, parallaxEffect, reportedNoCamera_);
}

}  // namespace ninefold
