/*
 * Keeps the body component's settings and passes changes on to the simulation. Setters store the
 * value first, so it outlasts time spent outside the simulation, when physics_ and body_ are null.
 * Type, rotation freeze, gravity scale and mass then go through the physics world's
 * BodySettingsChanged, while velocities are set directly on the Box2D body.
 */
#include "engine/physics/PhysicsBody.h"

#include <box2d/box2d.h>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Pose.h"

namespace nf {

void PhysicsBody::OnEnable() {
    GetWorld().Service<PhysicsWorld>().AddBody(*this);
}

void PhysicsBody::OnDisable() {
    if (physics_) physics_->RemoveBody(*this);
}

void PhysicsBody::SetBodyType(BodyType type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    // Cleared before BodySettingsChanged, so the physics world finds zero velocities here.
    if (type == BodyType::Static) {
        velocity_ = {};
        angularVelocity_ = 0;
    }
    if (physics_) physics_->BodySettingsChanged(*this);
}

Vec2 PhysicsBody::Velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void PhysicsBody::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float PhysicsBody::AngularVelocity() const {
    // Box2D works in radians per second, this component in degrees.
    return body_ ? body_->GetAngularVelocity() * kDegreesPerRadian : angularVelocity_;
}

void PhysicsBody::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(DegToRad(degreesPerSecond));
}

void PhysicsBody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (physics_) physics_->BodySettingsChanged(*this);
}

void PhysicsBody::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (physics_) physics_->BodySettingsChanged(*this);
}

void PhysicsBody::SetMass(float mass) {
    mass_ = mass;
    if (physics_) physics_->BodySettingsChanged(*this);
}

}  // namespace nf
