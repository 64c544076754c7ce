/*
 * Keeps a repeating background plane near the camera's height. OnCreate measures the tile and
 * places the two neighbours; after that each physics step goes through FollowCamera, which sets
 * the plane's height from startPos and the camera, then lets NextStartPos shift startPos by whole
 * tiles. FollowCamera keeps no state of its own: the camera, base height and error flag belong to
 * the caller and are updated by reference.
 */
#include "game/presentation/Parallax.h"

#include <cmath>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace ninefold {

float Parallax::NextStartPos(float startPos, float length, float cameraY, float parallaxEffect) {
    if (!(length > 0.0f)) return startPos;
    // The plane stands at startPos + cameraY * parallaxEffect, so t - startPos is the camera's
    // height above it. The tests below allow one tile either way.
    const float t = cameraY * (1.0f - parallaxEffect);
    // After a long fall or a teleport one tile is not enough: catch up by all of them at once.
    if (t > startPos + length) {
        // With startPos 0, length 10, cameraY 50 and effect 0.5, t is 25 and ceil(15 / 10) gives 2
        // tiles: the base becomes 20, only 5 below t.
        const float tiles = std::ceil((t - startPos - length) / length);
        if (std::isfinite(tiles)) return startPos + tiles * length;
    } else if (t < startPos - length) {
        const float tiles = std::ceil((startPos - length - t) / length);
        if (std::isfinite(tiles)) return startPos - tiles * length;
    }
    return startPos;
}

nf::Ref<nf::SceneObject> Parallax::MainCameraObject(nf::World& world) {
    const nf::Ref<nf::Camera> camera = nf::Camera::Main(world);
    return camera ? nf::Ref<nf::SceneObject>(camera->Owner()) : nf::Ref<nf::SceneObject>();
}

void Parallax::OnCreate() {
    spriteRenderer = GetComponent<nf::SpriteRenderer>();
    const nf::Vec3 own = GetTransform().Position();
    startPos = own.y;
    // Must run before the loop, which spaces the neighbours by lenght.
    UpdateLenght();
    // The neighbours sit one tile above and below this one, wherever the plane was placed.
    for (const auto& [tile, side] : {std::pair{topLayer, 1.0f}, std::pair{bottomLayer, -1.0f}}) {
        if (!tile) continue;
        nf::Transform& transform = tile->GetTransform();
        const nf::Vec3 at = transform.Position();
        transform.SetPosition({at.x, own.y + side * lenght, at.z});
    }
}

void Parallax::UpdateLenght() {
    if (!spriteRenderer) {
        GetWorld().GetLog().Error("Parallax on \"{0}\" has no sprite renderer to measure",
                                  Owner().Name());
        return;
    }
    lenght = spriteRenderer->WorldBounds().Size().y;
}

void Parallax::FollowCamera(nf::Behaviour& plane, nf::Ref<nf::SceneObject>& camera, float& startPos,
                            float length, float parallaxEffect, bool& reportedNoCamera) {
    if (!camera) camera = MainCameraObject(plane.GetWorld());
    if (!camera) {
        if (!reportedNoCamera) {
            plane.GetWorld().GetLog().Error("{0} on \"{1}\" has no camera to follow",
                                            plane.Type().Name(), plane.Owner().Name());
            reportedNoCamera = true;
        }
        return;
    }
    const float c = camera->GetTransform().Position().y;
    nf::Transform& transform = plane.GetTransform();
    const nf::Vec3 at = transform.Position();
    transform.SetPosition({at.x, startPos + c * parallaxEffect, at.z});
    // The position was set from the old base, so a jump becomes visible on the next step.
    startPos = NextStartPos(startPos, length, c, parallaxEffect);
}

void Parallax::OnPhysicsStep() {
    FollowCamera(*this, cam, startPos, lenght, parallaxEffect, reportedNoCamera_);
}

}  // namespace ninefold
