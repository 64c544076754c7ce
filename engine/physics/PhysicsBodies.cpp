// Bodies and colliders entering, changing and leaving the simulation, and the shapes built for
// them.

#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/HookAccess.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Pose.h"

namespace nf {

using namespace physics_internal;

void PhysicsWorld::AddBody(PhysicsBody& body) {
    // The host already exists when a collider on the same object was enabled first and HostFor
    // made it.
    if (!body.host_) MakeBodyHost(body);
    AdoptColliders(body.Owner(), body);
    Flush();
}

// Hosts are held by pointer, so the addresses kept in bodies and colliders stay valid when hosts_
// grows or is reordered.
BodyHost& PhysicsWorld::MakeBodyHost(PhysicsBody& body) {
    auto host = std::make_unique<BodyHost>();
    SceneObject& object = body.Owner();
    host->object = Ref<SceneObject>(object);
    // The bare address serves as a key that can still be compared after the object is gone; the
    // Ref above is what tells whether the object still lives.
    host->key = &object;
    host->component = &body;
    host->pose = WorldPose(object);
    b2BodyDef def;
    def.type = ToB2(body.bodyType_);
    def.position = ToB2(host->pose.position);
    def.angle = DegToRad(host->pose.rotation);
    // A static body with a velocity would push what touches it as if it moved.
    if (body.bodyType_ != BodyType::Static) {
        def.linearVelocity = ToB2(body.velocity_);
        def.angularVelocity = DegToRad(body.angularVelocity_);
    }
    def.fixedRotation = body.freezeRotation_;
    def.gravityScale = Pinned(body) ? 0.0f : body.gravityScale_;
    def.allowSleep = !Pinned(body);
    host->body = simulation_->CreateBody(&def);
    host->bodyAt = host->body->GetPosition();
    host->bodyAngle = host->body->GetAngle();
    // A host's slot must equal its index in hosts_, as DestroyHost removes it by that index.
    host->slot = hosts_.size();
    body.physics_ = this;
    body.host_ = host.get();
    body.body_ = host->body;
    ApplyMass(*host);
    hosts_.push_back(std::move(host));
    return *hosts_.back();
}

void PhysicsWorld::RemoveBody(PhysicsBody& body) {
    BodyHost* host = body.host_;
    if (!host) return;
    // Makes HostFor pass over this body while its colliders look for a new host below, even if it
    // still counts as enabled.
    body.leaving_ = true;
    if (body.bodyType_ != BodyType::Static) {
        // The simulated body is about to be destroyed; its motion is kept in the component, and
        // MakeBodyHost hands it back if the body returns.
        body.velocity_ = FromB2(host->body->GetLinearVelocity());
        body.angularVelocity_ = host->body->GetAngularVelocity() * kDegreesPerRadian;
    }
    // Colliders that stay active move to the next body up (or to their tree's static body); the
    // others are on their way out and leave with their own disable step.
    std::vector<Collider*> staying;
    for (Collider* collider : host->colliders) {
        collider->host_ = nullptr;
        collider->fixtureCount_ = 0;  // the shapes go with the body
        // The nested entry names the old host's object, so it must go before Attach makes a new
        // one.
        ForgetNested(*collider);
        if (collider->IsActiveAndEnabled()) staying.push_back(collider);
    }
    host->colliders.clear();
    DestroyHost(*host);
    body.host_ = nullptr;
    body.body_ = nullptr;
    body.physics_ = nullptr;
    // Runs only after the old host is gone and the list is cleared, as Attach writes a new host
    // and new shapes into each collider.
    for (Collider* collider : staying)
        Attach(*collider);
    body.leaving_ = false;
    Flush();
}

void PhysicsWorld::BodySettingsChanged(PhysicsBody& body) {
    b2Body* simulated = body.body_;
    // Outside the simulation there is nothing to update: MakeBodyHost reads the settings when the
    // body enters.
    if (!simulated) return;
    const b2BodyType type = ToB2(body.bodyType_);
    if (simulated->GetType() != type) simulated->SetType(type);
    simulated->SetFixedRotation(body.freezeRotation_);
    simulated->SetGravityScale(Pinned(body) ? 0.0f : body.gravityScale_);
    simulated->SetSleepingAllowed(!Pinned(body));
    simulated->SetAwake(true);
    if (Pinned(body)) Unmove(*simulated);
    // Box2D recomputes the mass from the shapes when the type or the fixed rotation changes, so
    // the authored mass goes on last.
    ApplyMass(*body.host_);
    Flush();
}

void PhysicsWorld::ApplyMass(BodyHost& host) {
    if (!host.component || host.body->GetType() != b2_dynamicBody) return;
    // Box2D derives the mass from the shapes' area; the authored mass scales it, so the spread
    // of mass (and with it the turning inertia) still follows the shapes.
    b2MassData data;
    host.body->GetMassData(&data);
    const float mass = Pinned(*host.component)     ? kPinnedMass
                       : host.component->mass_ > 0 ? host.component->mass_
                                                   : 1.0f;
    // With shapes of mass 2 and inertia 0.5, an authored mass of 6 gives inertia 1.5. A body
    // without mass gets inertia 0 instead of a division by zero. Scaling from the present values
    // also holds when the mass was already replaced before.
    data.I *= data.mass > 0 ? mass / data.mass : 0;
    data.mass = mass;
    host.body->SetMassData(&data);
}

void PhysicsWorld::AttachCollider(Collider& collider) {
    collider.physics_ = this;
    Attach(collider);
    Flush();
}

void PhysicsWorld::DetachCollider(Collider& collider) {
    Detach(collider);
    // Needed even when Detach returned at once because RemoveBody had already taken the host away.
    EndPairsOf(collider);
    collider.physics_ = nullptr;
    Flush();
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    if (!collider.host_) return;
    // The host stays the same, so only the shapes are replaced; a collider without a host gets its
    // shapes when it is next attached.
    DestroyShapes(collider);
    BuildShapes(collider);
    Flush();
}

void PhysicsWorld::ColliderKindChanged(Collider& collider) {
    if (!collider.host_) return;
    // Unlike a plain rebuild, a change of kind ends the current pairs first, since a solid contact
    // and a trigger overlap are not the same contact.
    EndPairsOf(collider);
    DestroyShapes(collider);
    BuildShapes(collider);
    Flush();
}

BodyHost& PhysicsWorld::HostFor(Collider& collider) {
    SceneObject* root = &collider.Owner();
    // Climbs from the collider's own object, so the nearest usable body wins; if none is found,
    // root has ended on the top of the tree.
    for (SceneObject* at = root; at; at = at->Parent().Get()) {
        root = at;
        for (int i = 0; i < at->ComponentCount(); ++i) {
            auto* body = dynamic_cast<PhysicsBody*>(&at->ComponentAt(i));
            if (!body || !body->IsActiveAndEnabled() || body->leaving_) continue;
            // A body later in the component list than its collider has not had its enable
            // step yet; it enters the simulation now, and its enable step finds it there.
            return body->host_ ? *body->host_ : MakeBodyHost(*body);
        }
    }
    return ImplicitHost(*root);
}

BodyHost& PhysicsWorld::ImplicitHost(SceneObject& root) {
    const auto it = implicitHosts_.find(&root);
    if (it != implicitHosts_.end()) {
        if (it->second->object.Get() == &root) return *it->second;
        // An earlier object at this address is gone; the next sync re-homes what it carried.
        implicitHosts_.erase(it);
    }
    // The component stays null, which marks the host as one without a PhysicsBody: it gets no
    // authored mass and goes away with its last collider.
    auto host = std::make_unique<BodyHost>();
    host->object = Ref<SceneObject>(root);
    host->key = &root;
    host->pose = WorldPose(root);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(host->pose.position);
    def.angle = DegToRad(host->pose.rotation);
    host->body = simulation_->CreateBody(&def);
    host->bodyAt = host->body->GetPosition();
    host->bodyAngle = host->body->GetAngle();
    host->slot = hosts_.size();
    implicitHosts_[&root] = host.get();
    hosts_.push_back(std::move(host));
    return *hosts_.back();
}

void PhysicsWorld::DestroyHost(BodyHost& host) {
    simulation_->DestroyBody(host.body);
    const auto it = implicitHosts_.find(host.key);
    // The map may already hold a newer host for an object at the same address; that entry must
    // stay.
    if (it != implicitHosts_.end() && it->second == &host) implicitHosts_.erase(it);
    const std::size_t slot = host.slot;
    // Fills the gap with the last host: destroying slot 1 of 4 moves the host from slot 3 to slot
    // 1. The pop then frees the destroyed host, so callers must not touch it afterwards.
    if (slot + 1 != hosts_.size()) {
        std::swap(hosts_[slot], hosts_.back());
        hosts_[slot]->slot = slot;
    }
    hosts_.pop_back();
}

void PhysicsWorld::Attach(Collider& collider) {
    BodyHost& host = HostFor(collider);
    collider.host_ = &host;
    host.colliders.push_back(&collider);
    // Only colliders below the host's object are listed as nested. This comes before BuildShapes,
    // which stores the placement in the entry.
    if (host.object.Get() != &collider.Owner()) {
        collider.nestedSlot_ = static_cast<std::int32_t>(nested_.size());
        nested_.push_back({&collider, &collider.Owner(), host.key, false, {}});
    }
    BuildShapes(collider);
}

void PhysicsWorld::Detach(Collider& collider) {
    BodyHost* host = collider.host_;
    if (!host) return;
    DestroyShapes(collider);
    EraseValue(host->colliders, &collider);
    ForgetNested(collider);
    collider.host_ = nullptr;
    // A static host lives only as long as it carries colliders, while a body's host stays until
    // RemoveBody.
    if (!host->component && host->colliders.empty()) DestroyHost(*host);
}

void PhysicsWorld::ForgetNested(Collider& collider) {
    const std::int32_t slot = collider.nestedSlot_;
    if (slot < 0) return;
    // The last entry takes the freed slot and learns its new index. If the collider is itself the
    // last, it is given its old slot again, so its own index is reset only at the end.
    nested_[slot] = nested_.back();
    nested_[slot].collider->nestedSlot_ = slot;
    nested_.pop_back();
    collider.nestedSlot_ = -1;
}

void PhysicsWorld::BuildShapes(Collider& collider) {
    BodyHost& host = *collider.host_;
    // Stays the default pose for a collider on the host's own object, which has no nested entry.
    Pose placement;
    if (collider.nestedSlot_ >= 0) {
        NestedShape& nested = nested_[collider.nestedSlot_];
        if (const SceneObject* object = host.object.Get())
            PoseUnder(collider.Owner(), *object, placement);
        nested.child = collider.Owner().Parent().Get() == nested.hostObject;
        nested.placement = placement;
    }
    // Body space: the collider's place under the host's object, scaled by the host's own scale
    // (a simulated body has a position and an angle only).
    const Pose frame = Compose(Pose{{}, 0, host.pose.scale}, placement);
    // A mirrored object has a negative scale, but sizes must stay positive; the centre below still
    // uses the signed scale.
    const float scaleX = std::fabs(frame.scale.x);
    const float scaleY = std::fabs(frame.scale.y);
    std::array<Collider::Piece, 3> pieces;
    const int count = collider.Pieces(pieces);
    for (int i = 0; i < count; ++i) {
        const Collider::Piece& piece = pieces[i];
        if (piece.circle ? !(piece.radius > 0) : !(piece.halfSize.x > 0 && piece.halfSize.y > 0)) {
            GetWorld().GetLog().Error("{0} on \"{1}\" has no area; it is built as a speck",
                                      collider.Type().Name(), collider.Owner().Name());
        }
        // Box2D copies the shape when it creates the fixture, so these locals may end with the
        // loop pass.
        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef def;
        const Vec2 centre = Apply(frame, piece.centre);
        if (piece.circle) {
            circle.m_p = ToB2(centre);
            // A circle cannot become an ellipse, so the larger scale counts: radius 0.5 under
            // scale (2, -3) becomes 1.5.
            circle.m_radius = Extent(piece.radius * std::max(scaleX, scaleY));
            def.shape = &circle;
        } else {
            box.SetAsBox(Extent(piece.halfSize.x * scaleX), Extent(piece.halfSize.y * scaleY),
                         ToB2(centre), DegToRad(frame.rotation));
            def.shape = &box;
        }
        def.isSensor = collider.isTrigger_;
        // Density 1 makes the mass equal the area, which ApplyMass then scales to the authored
        // mass.
        def.density = 1;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
        collider.fixtures_[i] = host.body->CreateFixture(&def);
    }
    collider.fixtureCount_ = count;
    // Adding a fixture makes Box2D recompute the mass, so the authored one is applied again.
    ApplyMass(host);
}

void PhysicsWorld::DestroyShapes(Collider& collider) {
    BodyHost& host = *collider.host_;
    for (int i = 0; i < collider.fixtureCount_; ++i)
        host.body->DestroyFixture(collider.fixtures_[i]);
    // Keeps a second call from destroying the same fixtures again.
    collider.fixtureCount_ = 0;
    ApplyMass(host);
}

void PhysicsWorld::AdoptColliders(SceneObject& object, PhysicsBody& body) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
        auto* collider = dynamic_cast<Collider*>(&object.ComponentAt(i));
        // A collider without a host is not in the simulation and attaches on its own enable. The
        // others go through HostFor again, which now finds the new body; Detach may free the
        // static host they leave empty.
        if (collider && collider->host_ && collider->host_ != body.host_) {
            Detach(*collider);
            Attach(*collider);
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        const auto bodies = child.GetComponents<PhysicsBody>();
        const bool ownBody = std::any_of(bodies.begin(), bodies.end(), [](const auto& b) {
            return b->IsActiveAndEnabled() && !b->leaving_;
        });
        // A child with a usable body of its own keeps its whole subtree, since that body is nearer
        // to the colliders there.
        if (!ownBody) AdoptColliders(child, body);
    }
}

}  // namespace nf
