/*
 * Works out world placement from local values on demand: each query climbs the parent chain
 * through ParentTransform and nothing is cached, so a change to a parent shows in its children at
 * the next read. A point is scaled, then turned, then moved by the origin, and the inverse undoes
 * these in reverse order. World setters convert their value into the parent's frame and store only
 * the local result.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace nf {

struct SceneObjectAccess {
    static const SceneObject* Parent(const SceneObject& object) { return object.parent_; }
};

namespace {
// Transforms are read every physics step for every body; walking up through handles would cost
// a handle per level, so the tree's own link is used.
const Transform* ParentTransform(const SceneObject& owner) {
    const SceneObject* parent = SceneObjectAccess::Parent(owner);
    return parent ? &parent->GetTransform() : nullptr;
}
}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec3 scale = LossyScale();
    const Vec2 turned = Rotate({local.x * scale.x, local.y * scale.y}, Rotation());
    const Vec3 origin = Position();
    return {origin.x + turned.x, origin.y + turned.y, origin.z + local.z * scale.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 scale = LossyScale();
    const Vec3 origin = Position();
    const Vec2 turned = Rotate({world.x - origin.x, world.y - origin.y}, -Rotation());
    // A zero scale flattens its axis, so the original coordinate can't be recovered; 0 is returned
    // instead of an infinity or NaN.
    auto divide = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {divide(turned.x, scale.x), divide(turned.y, scale.y),
            divide(world.z - origin.z, scale.z)};
}

Vec3 Transform::Position() const {
    const Transform* parent = ParentTransform(owner_);
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 position) {
    const Transform* parent = ParentTransform(owner_);
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetLocalPosition(Vec3 position) {
    localPosition_ = position;
}

float Transform::Rotation() const {
    const Transform* parent = ParentTransform(owner_);
    return parent ? parent->Rotation() + localRotation_ : localRotation_;
}

// Angles are not wrapped: under a parent at 30, asking for 90 stores 60, and asking for 400 stores
// 370.
void Transform::SetRotation(float degrees) {
    const Transform* parent = ParentTransform(owner_);
    SetLocalRotation(parent ? degrees - parent->Rotation() : degrees);
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
}

void Transform::SetLocalScale(Vec3 scale) {
    localScale_ = scale;
}

// Multiplies axis by axis and ignores rotation between the levels, so a turned child still takes
// its parent's x scale on its own x.
Vec3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform(owner_);
    if (!parent) return localScale_;
    const Vec3 p = parent->LossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec2 Transform::Right() const {
    return Rotate({1, 0}, Rotation());
}

// The delta is turned but not scaled: at 90 degrees, {2, 0, 0} moves the object by 2 along world y
// whatever its scale.
void Transform::Translate(Vec3 delta) {
    const Vec2 turned = Rotate({delta.x, delta.y}, Rotation());
    const Vec3 at = Position();
    SetPosition({at.x + turned.x, at.y + turned.y, at.z + delta.z});
}

}  // namespace nf
