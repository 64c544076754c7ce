#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace nf {

/// An orthographic camera looking down the z axis from its object's position (its rotation is
/// not used). It shows `orthographicSize` world units above and below its centre, and as much
/// left and right as the output's aspect gives.
///
/// Three frames of reference: world units; the viewport, 0..1 on both axes with the origin at the
/// bottom-left of the output; and the screen, in output pixels with the origin at the top-left
/// and y pointing down, as pointer events and the interface canvas count them. Conversions keep
/// z as it is.
class Camera final : public Component {
    NF_OBJECT(Camera, Component)

public:
    static void Reflect(TypeBuilder<Camera>& type) {
        type.Field("orthographicSize", &Camera::orthographicSize_)
            .Field("minimumWidth", &Camera::minimumWidth_);
    }

    /// The camera that draws the scene: of the active and enabled cameras, the first (in the
    /// order they became active) on an object tagged "MainCamera", else the first; empty when
    /// there is none.
    static Ref<Camera> Main(World& world);

    /// Half the height of the view in world units: the authored size, or more on an output too
    /// narrow to show the minimum width at that size.
    float OrthographicSize() const;
    /// Sets the authored size; values that are not positive are refused with a logged error.
    void SetOrthographicSize(float size);
    /// The width in world units the view never shows less of (0: none), so a taller screen
    /// shows more height instead of cutting the sides.
    float MinimumWidth() const { return minimumWidth_; }
    /// Sets that; negative values are refused with a logged error.
    void SetMinimumWidth(float width);
    /// Output width over height.
    float Aspect() const;
    /// The output size in pixels.
    Vec2 ScreenSize() const;
    /// The world box the camera shows.
    Bounds ViewBounds() const;

    /// A world point as a viewport point.
    Vec3 WorldToViewport(Vec3 world) const;
    /// A viewport point as a world point.
    Vec3 ViewportToWorld(Vec3 viewport) const;
    /// A world point in screen pixels.
    Vec3 WorldToScreen(Vec3 world) const;
    /// A point in screen pixels as a world point.
    Vec3 ScreenToWorld(Vec3 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 8;
    float minimumWidth_ = 0;
};

}  // namespace nf
