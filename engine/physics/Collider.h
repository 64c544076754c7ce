#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Enum.h"

class b2Fixture;

namespace nf {

class PhysicsWorld;
struct BodyHost;

/// A shape of the physics world: solid, or a trigger that reports overlaps without pushing.
///
/// A collider is a shape of the nearest enabled PhysicsBody on its own object or above it. With
/// no body there it is a static shape: all such colliders of one tree share one static body at the
/// tree's root object, so a level layer costs the simulation one body, not one per item. Moving a
/// collider's transform (or any above it) moves the shape before the next step.
///
/// A one-way collider is a platform: a body passes up through it and lands on it from above.
/// Whether a body lands is decided when it first touches: it lands when it is not moving up
/// relative to the platform and its lowest point is at the platform's top (world +y is up); else it
/// passes through until it has left the platform.
///
/// Contacts reach the behaviours on the collider's own object.
class Collider : public Component {
    NF_OBJECT(Collider, Component)

public:
    static void Reflect(TypeBuilder<Collider>& type) {
        type.Field("isTrigger", &Collider::isTrigger_)
            .Field("oneWay", &Collider::oneWay_)
            .Field("offset", &Collider::offset_);
    }

    /// True for a trigger: it reports enter, stay and exit and never pushes.
    bool IsTrigger() const { return isTrigger_; }
    /// Makes the collider a trigger or solid; its current contacts end (with their exits).
    void SetTrigger(bool trigger);
    /// True for a one-way platform.
    bool OneWay() const { return oneWay_; }
    void SetOneWay(bool oneWay) { oneWay_ = oneWay; }
    /// Centre of the shape in the object's frame, in world units before the object's scale.
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    /// True while the shape is in the simulation.
    bool InSimulation() const { return fixtureCount_ > 0; }

protected:
    /// A circle or an axis-aligned box in the object's frame, before the object's scale.
    struct Piece {
        bool circle = false;
        Vec2 centre;       ///< world units
        Vec2 halfSize;     ///< boxes: half width and half height, world units
        float radius = 0;  ///< circles: world units
    };
    /// The pieces the shape is made of (up to three); returns how many.
    virtual int Pieces(std::array<Piece, 3>& out) const = 0;
    /// Rebuilds the shape after one of its authored values changed.
    void ShapeChanged();

    /// Puts the shape into the simulation.
    void OnEnable() override;
    /// Takes the shape out of the simulation; its contacts end, and partners that had an enter
    /// get their exit at once.
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;  // reports overlaps, never pushes
    bool oneWay_ = false;     // a platform bodies pass up through
    Vec2 offset_;             // centre in the object's frame

    PhysicsWorld* physics_ = nullptr;  // the physics of the world, while in the simulation
    BodyHost* host_ = nullptr;         // the body the shape belongs to, while in the simulation
    std::array<b2Fixture*, 3> fixtures_{};
    int fixtureCount_ = 0;
    std::int32_t nestedSlot_ = -1;  // index among colliders below their host's object, or -1
};

/// A rectangle.
class BoxCollider final : public Collider {
    NF_OBJECT(BoxCollider, Collider)

public:
    static void Reflect(TypeBuilder<BoxCollider>& type) { type.Field("size", &BoxCollider::size_); }
    /// Width and height in world units, before the object's scale.
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    int Pieces(std::array<Piece, 3>& out) const override;

private:
    Vec2 size_{1, 1};
};

/// A circle.
class CircleCollider final : public Collider {
    NF_OBJECT(CircleCollider, Collider)

public:
    static void Reflect(TypeBuilder<CircleCollider>& type) {
        type.Field("radius", &CircleCollider::radius_);
    }
    /// Radius in world units, before the object's scale (the larger of its two axes).
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    int Pieces(std::array<Piece, 3>& out) const override;

private:
    float radius_ = 0.5f;
};

/// Which way a capsule's straight part runs.
NF_ENUM(CapsuleDirection, Vertical, Horizontal)

/// A rectangle with round ends: two circles joined by a box. A capsule shorter than it is wide
/// (along its direction) is a circle of its width.
class CapsuleCollider final : public Collider {
    NF_OBJECT(CapsuleCollider, Collider)

public:
    static void Reflect(TypeBuilder<CapsuleCollider>& type) {
        type.Field("size", &CapsuleCollider::size_)
            .Field("direction", &CapsuleCollider::direction_);
    }
    /// Overall width and height in world units, before the object's scale.
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);
    /// Which way the straight part runs.
    CapsuleDirection Direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

protected:
    int Pieces(std::array<Piece, 3>& out) const override;

private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

}  // namespace nf
