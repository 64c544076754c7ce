#pragma once

// What the physics world's sources share and nobody else sees: the simulation's bodies and
// contact pairs as the world keeps them, and small conversions to and from Box2D.

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Pose.h"

namespace nf {

/// A body of the simulation and the object it follows.
struct BodyHost {
    b2Body* body = nullptr;
    Ref<SceneObject> object;           // whose transform the body follows
    const SceneObject* key = nullptr;  // that object, as the implicit bodies are looked up
    PhysicsBody* component = nullptr;  // the explicit body, or null for a tree's static shapes
    Pose pose;                         // the object's world pose when last synced
    b2Vec2 bodyAt{0, 0};               // the body's position when last synced
    float bodyAngle = 0;               // the body's angle when last synced, radians
    std::vector<Collider*> colliders;  // the shapes it carries
    std::size_t slot = 0;              // index in the physics world's list of bodies
};

enum class OneWayState { Undecided, Lands, PassesThrough };

/// Two colliders in contact through any of their shapes, from the first touch until the step in
/// which the last of their shapes stops touching.
struct ContactPair {
    std::array<Collider*, 2> colliders{};
    int touching = 0;           // simulation contacts between their shapes that touch now
    bool trigger = false;       // a trigger takes part: enter, stay and exit
    bool enterQueued = false;   // the enter is on its way
    bool solidStarted = false;  // the collision start is on its way
    bool departed = false;      // ended because a collider left the simulation
    OneWayState oneWay = OneWayState::Undecided;
    std::array<bool, 2> entered{};  // that side heard the enter and not yet the exit
};

namespace physics_internal {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// The smallest half-size or radius a shape is built with, in world units: a shape without area
// would break the simulation's mass and contact maths.
constexpr float kMinExtent = 0.005f;
// How far (world units) a landing body may already reach below a platform's top at its first
// touch, on top of what its fall covers in one step.
constexpr float kLandingSlack = 0.05f;
// Relative upward speed (units per second) still counted as not moving up when landing.
constexpr float kRisingSpeed = 0.01f;
constexpr std::size_t kParentChecksPerStep = 8;
// Box2D lets two bodies touch only when one of them is dynamic, yet a static body must still
// meet the shapes around it (a flying or dying character still crosses triggers and platforms).
// So a body component made static is simulated as a dynamic body that is pinned: no gravity, no
// sleep, a mass nothing can shift, its velocity cleared before each step and its place put back
// after it.
constexpr float kPinnedMass = 1.0e6f;

inline Collider* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// A static body component is simulated pinned, as a dynamic body (see kPinnedMass).
inline b2BodyType ToB2(BodyType type) {
    return type == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody;
}

inline bool Pinned(const PhysicsBody& body) {
    return body.GetBodyType() == BodyType::Static;
}

inline void Unmove(b2Body& body) {
    body.SetLinearVelocity({0, 0});
    body.SetAngularVelocity(0);
}

inline float Extent(float value) {
    return value > kMinExtent ? value : kMinExtent;  // also catches NaN
}

template <class Hook>
inline void CallHooks(Collider& self, Hook hook) {
    SceneObject& owner = self.Owner();
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        if (!self.IsActiveAndEnabled()) return;  // an earlier hook switched it off
        auto* behaviour = dynamic_cast<Behaviour*>(&owner.ComponentAt(i));
        if (behaviour && behaviour->IsActiveAndEnabled()) hook(*behaviour);
    }
}

template <class T>
inline void EraseValue(std::vector<T>& list, const T& value) {
    const auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

}  // namespace physics_internal

}  // namespace nf
