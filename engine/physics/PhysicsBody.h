#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Enum.h"

class b2Body;

namespace nf {

class PhysicsWorld;
struct BodyHost;

/// How the simulation moves a body.
NF_ENUM(BodyType, Dynamic, Kinematic, Static)

/// A rigid body: the object moves with the simulation (dynamic), with its own velocity only
/// (kinematic), or not at all (static). Colliders on the object, and on objects below it that have
/// no body of their own, are its shapes.
///
/// The body is in the simulation only while the component is active and enabled: deactivating
/// the object takes it out entirely, and re-activating puts it back where the transform is, with
/// the velocity and type it had. Moving the transform moves the body before the next step.
class PhysicsBody final : public Component {
    NF_OBJECT(PhysicsBody, Component)

public:
    static void Reflect(TypeBuilder<PhysicsBody>& type) {
        type.Field("bodyType", &PhysicsBody::bodyType_)
            .Field("freezeRotation", &PhysicsBody::freezeRotation_)
            .Field("gravityScale", &PhysicsBody::gravityScale_)
            .Field("mass", &PhysicsBody::mass_)
            .Field("velocity", &PhysicsBody::velocity_)
            .Field("angularVelocity", &PhysicsBody::angularVelocity_);
    }

    /// How the simulation moves the body.
    BodyType GetBodyType() const { return bodyType_; }
    /// Switches the body type at run time; a body made static loses its velocity.
    void SetBodyType(BodyType type);
    /// Velocity in world units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Spin in degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// True when the simulation never turns the body.
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    /// Multiplies the world's gravity for this body (0: floats, 1: falls normally).
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// Mass of a dynamic body, in mass units (only ratios between bodies matter); values that are
    /// not positive count as 1.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    /// True while the body is in the simulation.
    bool InSimulation() const { return body_ != nullptr; }

protected:
    /// Puts the body into the simulation at the transform's placement.
    void OnEnable() override;
    /// Takes the body out of the simulation, keeping its velocity for the next enable.
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    BodyType bodyType_ = BodyType::Dynamic;  // the authored type
    bool freezeRotation_ = false;            // no turning from contacts
    float gravityScale_ = 1;                 // multiplies the world's gravity
    float mass_ = 1;                         // mass units
    Vec2 velocity_;                          // units per second; kept while out of the simulation
    float angularVelocity_ = 0;              // degrees per second; likewise

    PhysicsWorld* physics_ = nullptr;  // the physics of the world, while in the simulation
    BodyHost* host_ = nullptr;         // its place in that physics, while in the simulation
    b2Body* body_ = nullptr;           // the simulated body, while in the simulation
    bool leaving_ = false;             // going out of the simulation: hosts no colliders now
};

}  // namespace nf
