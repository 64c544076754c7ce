#pragma once

#include "engine/core/Math.h"

namespace nf {

class SceneObject;

/// Where a scene object is: position, rotation about z in degrees and scale, kept relative to
/// its parent and offered in world terms too.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// Position in world units.
    Vec3 Position() const;
    /// Moves the object to a world position.
    void SetPosition(Vec3 position);
    /// Position relative to the parent.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position);
    /// Rotation about z in world terms, in degrees counter-clockwise.
    float Rotation() const;
    void SetRotation(float degrees);
    /// Rotation about z relative to the parent, in degrees.
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    /// Scale relative to the parent.
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale);
    /// Scale in world terms (the product of the scales up the parent chain).
    Vec3 LossyScale() const;
    /// The object's x axis in world terms (unit length).
    Vec2 Right() const;
    /// Moves the object by `delta` expressed in its own rotated frame.
    void Translate(Vec3 delta);

    /// A point in this object's frame, in world terms.
    Vec3 TransformPoint(Vec3 local) const;
    /// A world point, in this object's frame.
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    SceneObject& owner_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace nf
