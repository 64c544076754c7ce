// Moving the simulation's bodies to where their objects were put before a step, and the objects
// to where their bodies went after it.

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

void PhysicsWorld::SyncTransforms() {
    std::vector<Collider*> rehome;
    for (std::size_t i = 0; i < hosts_.size(); ++i) {
        BodyHost& host = *hosts_[i];
        const SceneObject* object = host.object.Get();
        if (!object) {
            rehome.insert(rehome.end(), host.colliders.begin(), host.colliders.end());
            continue;
        }
        const Pose pose = WorldPose(*object);
        if (pose == host.pose) continue;
        const bool rescaled = !(pose.scale == host.pose.scale);
        host.pose = pose;
        host.body->SetTransform(ToB2(pose.position), DegToRad(pose.rotation));
        host.bodyAt = host.body->GetPosition();
        host.bodyAngle = host.body->GetAngle();
        if (rescaled) {
            for (Collider* collider : host.colliders) {
                DestroyShapes(*collider);
                BuildShapes(*collider);
            }
        }
    }
    for (std::size_t i = 0; i < nested_.size(); ++i) {
        const NestedShape& nested = nested_[i];
        // The common case first, without composing poses: a child of the host's object that
        // has not moved.
        if (nested.child) {
            const Transform& t = nested.object->GetTransform();
            const Vec3 at = t.LocalPosition();
            const Vec3 scale = t.LocalScale();
            const Pose& was = nested.placement;
            if (at.x == was.position.x && at.y == was.position.y &&
                t.LocalRotation() == was.rotation && scale.x == was.scale.x &&
                scale.y == was.scale.y) {
                continue;
            }
        }
        Collider& collider = *nested.collider;
        const SceneObject* hostObject = collider.host_->object.Get();
        if (!hostObject) continue;  // re-homed with its host
        Pose placement;
        if (!PoseUnder(collider.Owner(), *hostObject, placement)) {
            rehome.push_back(&collider);  // moved to another parent
            continue;
        }
        if (placement == nested.placement) continue;
        DestroyShapes(collider);
        BuildShapes(collider);
    }
    // A parent can only be read through a handle, which costs more than the whole check above;
    // so children's parents are checked a few per step, round the list. Re-parenting that keeps
    // the world placement (the usual kind) changes the local one and is noticed at once anyway.
    const std::size_t checks = std::min(kParentChecksPerStep, nested_.size());
    for (std::size_t n = 0; n < checks; ++n) {
        parentCursor_ = parentCursor_ + 1 < nested_.size() ? parentCursor_ + 1 : 0;
        const NestedShape& nested = nested_[parentCursor_];
        if (nested.child && nested.object->Parent().Get() != nested.hostObject)
            rehome.push_back(nested.collider);
    }
    for (Collider* collider : rehome) {
        Detach(*collider);
        Attach(*collider);
    }
}

void PhysicsWorld::WriteBack() {
    for (const auto& owned : hosts_) {
        BodyHost& host = *owned;
        if (!host.component || host.body->GetType() == b2_staticBody) continue;
        PhysicsBody& component = *host.component;
        if (Pinned(component)) {
            // Whatever pushed it during the step, a static body stays where it was put.
            Unmove(*host.body);
            if (!(host.body->GetPosition() == host.bodyAt) ||
                host.body->GetAngle() != host.bodyAngle) {
                host.body->SetTransform(host.bodyAt, host.bodyAngle);
            }
            continue;
        }
        component.velocity_ = FromB2(host.body->GetLinearVelocity());
        component.angularVelocity_ = host.body->GetAngularVelocity() * kDegreesPerRadian;
        const b2Vec2 at = host.body->GetPosition();
        const float angle = host.body->GetAngle();
        const bool moved = !(at == host.bodyAt);
        const bool turned = angle != host.bodyAngle;
        if (!moved && !turned) continue;
        Transform& transform = host.object->GetTransform();
        if (moved) transform.SetPosition({at.x, at.y, transform.Position().z});
        if (turned) transform.SetRotation(angle * kDegreesPerRadian);
        host.bodyAt = at;
        host.bodyAngle = angle;
        host.pose = WorldPose(*host.object);
    }
}

}  // namespace nf
