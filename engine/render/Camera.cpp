/*
 * Registers the camera with the render system while it is enabled and converts points between
 * world, viewport and screen space. Each conversion starts from ViewBounds, which derives the
 * visible box from the camera's position, its effective size and the current output size, so
 * results follow a resize at once. The z value passes through unchanged.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace nf {

Ref<Camera> Camera::Main(World& world) {
    return world.Service<RenderSystem>().MainCamera();
}

void Camera::OnEnable() {
    GetWorld().Service<RenderSystem>().Add(*this);
}

void Camera::OnDisable() {
    GetWorld().Service<RenderSystem>().Remove(*this);
}

void Camera::SetOrthographicSize(float size) {
    // The negated comparison also turns away NaN; the old size then stays.
    if (!(size > 0)) {
        GetWorld().GetLog().Error("A camera's size is positive, not {0}", size);
        return;
    }
    orthographicSize_ = size;
}

// Half the visible height, raised when the view would be narrower than the minimum width. With
// size 5, minimum width 16 and aspect 0.5, 16 * 0.5 / 0.5 gives 16, and the view is 2 * 16 * 0.5 =
// 16 wide.
float Camera::OrthographicSize() const {
    const float aspect = Aspect();
    if (!(minimumWidth_ > 0) || !(aspect > 0)) return orthographicSize_;
    return std::max(orthographicSize_, minimumWidth_ * 0.5f / aspect);
}

void Camera::SetMinimumWidth(float width) {
    // Zero is allowed and turns the minimum off.
    if (!(width >= 0)) {
        GetWorld().GetLog().Error("A camera's minimum width is 0 or more, not {0}", width);
        return;
    }
    minimumWidth_ = width;
}

Vec2 Camera::ScreenSize() const {
    const auto& render = GetWorld().Service<RenderSystem>();
    return {static_cast<float>(render.OutputWidth()), static_cast<float>(render.OutputHeight())};
}

float Camera::Aspect() const {
    const Vec2 size = ScreenSize();
    return size.x / size.y;
}

Bounds Camera::ViewBounds() const {
    const float halfHeight = OrthographicSize();
    return {GetTransform().Position().XY(), {halfHeight * Aspect(), halfHeight}};
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
    const Bounds view = ViewBounds();
    const Vec2 low = view.Min();
    const Vec2 size = view.Size();
    return {(world.x - low.x) / size.x, (world.y - low.y) / size.y, world.z};
}

Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
    const Bounds view = ViewBounds();
    const Vec2 low = view.Min();
    const Vec2 size = view.Size();
    return {low.x + viewport.x * size.x, low.y + viewport.y * size.y, viewport.z};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
    const Vec3 v = WorldToViewport(world);
    const Vec2 screen = ScreenSize();
    // Viewport y grows upwards and screen y downwards, hence the flip: 0.25 on an output 800 high
    // gives 600.
    return {v.x * screen.x, (1 - v.y) * screen.y, v.z};
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
    const Vec2 size = ScreenSize();
    // Undoes the flip in WorldToScreen, so the two must change together.
    return ViewportToWorld({screen.x / size.x, 1 - screen.y / size.y, screen.z});
}

}  // namespace nf
