/*
 * Turns a collider's authored values into circles and boxes for the simulation. A setter stores
 * its value first and then notifies PhysicsWorld, which reads the value back through Pieces()
 * while it rebuilds. The link to PhysicsWorld exists only between attaching on enable and
 * detaching on disable, so a change made outside that time is just stored and counts from the next
 * enable.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace nf {

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (physics_) physics_->ColliderKindChanged(*this);
}

void Collider::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (physics_) physics_->RebuildCollider(*this);
}

void Collider::OnEnable() {
    GetWorld().Service<PhysicsWorld>().AttachCollider(*this);
}

void Collider::OnDisable() {
    if (physics_) physics_->DetachCollider(*this);
}

void BoxCollider::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

int BoxCollider::Pieces(std::array<Piece, 3>& out) const {
    out[0] = {false, Offset(), size_ * 0.5f, 0};
    return 1;
}

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

int CircleCollider::Pieces(std::array<Piece, 3>& out) const {
    out[0] = {true, Offset(), {}, radius_};
    return 1;
}

void CapsuleCollider::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    ShapeChanged();
}

int CapsuleCollider::Pieces(std::array<Piece, 3>& out) const {
    const bool vertical = direction_ == CapsuleDirection::Vertical;
    const float across = vertical ? size_.x : size_.y;
    const float along = vertical ? size_.y : size_.x;
    const float radius = across * 0.5f;
    const float straight = along - across;  // the box between the two round ends
    // Without a straight part the box would have no area, so one circle stands for the whole
    // shape.
    if (!(straight > 0)) {
        out[0] = {true, Offset(), {}, radius};
        return 1;
    }
    // The default 0.5 by 1 upright gives radius 0.25 and straight 0.5: circles 0.25 below and
    // above the centre, joined by a box 0.5 wide and 0.5 high.
    const Vec2 toEnd = vertical ? Vec2{0, straight * 0.5f} : Vec2{straight * 0.5f, 0};
    const Vec2 half = vertical ? Vec2{radius, straight * 0.5f} : Vec2{straight * 0.5f, radius};
    out[0] = {true, Offset() - toEnd, {}, radius};
    out[1] = {true, Offset() + toEnd, {}, radius};
    out[2] = {false, Offset(), half, 0};
    return 3;
}

}  // namespace nf
