// Contacts: recorded inside the simulation's step, paired per collider, and delivered to the
// behaviours after it as trigger and collision hooks.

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

// Box2D may report two fixtures in either order, so both are tried. Two colliders share one pair
// however many fixtures they have; null means they have none yet.
std::shared_ptr<ContactPair> PhysicsWorld::FindPair(const Collider* a, const Collider* b) const {
    for (const auto& pair : pairs_) {
        const auto& c = pair->colliders;
        if ((c[0] == a && c[1] == b) || (c[0] == b && c[1] == a)) return pair;
    }
    return nullptr;
}

void PhysicsWorld::BeginContact(b2Contact& contact) {
    Collider* a = ColliderOf(contact.GetFixtureA());
    Collider* b = ColliderOf(contact.GetFixtureB());
    std::shared_ptr<ContactPair> pair = FindPair(a, b);
    if (!pair) {
        pair = std::make_shared<ContactPair>();
        pair->colliders = {a, b};
        // Decided once, from the first contact: a sensor on either side makes the pair deliver
        // enter, stay and exit instead of a collision start.
        pair->trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
        pairs_.push_back(pair);
    }
    // Counts fixture contacts, not colliders: a shape resting on two fixtures of one platform
    // brings this to 2, and losing one leaves 1, so the pair goes on.
    ++pair->touching;
}

void PhysicsWorld::EndContact(b2Contact& contact) {
    // A pair whose last contact ends is kept until the step's end: a shape rebuilt because its
    // object moved touches again at once, and that is no new contact.
    const auto pair =
        FindPair(ColliderOf(contact.GetFixtureA()), ColliderOf(contact.GetFixtureB()));
    if (pair && pair->touching > 0) --pair->touching;
}

// Box2D calls this for touching solid contacts in each step, after BeginContact and before the
// solver acts, so the contact can still be switched off here.
void PhysicsWorld::PreSolve(b2Contact& contact) {
    const b2Fixture* fixtureA = contact.GetFixtureA();
    const b2Fixture* fixtureB = contact.GetFixtureB();
    const auto pair = FindPair(ColliderOf(fixtureA), ColliderOf(fixtureB));
    if (!pair || pair->trigger) return;
    const Collider* first = pair->colliders[0];
    const Collider* second = pair->colliders[1];
    const Collider* platform = first->oneWay_ ? first : (second->oneWay_ ? second : nullptr);
    if (platform) {
        // Judged at the first touch and kept with the pair: a character jumping up through the
        // platform is not caught halfway when its speed turns downward.
        if (pair->oneWay == OneWayState::Undecided) {
            const Collider& other = platform == first ? *second : *first;
            pair->oneWay =
                Lands(*platform, other) ? OneWayState::Lands : OneWayState::PassesThrough;
        }
        if (pair->oneWay == OneWayState::PassesThrough) {
            // Box2D enables a contact again whenever it updates it, so this is repeated each step.
            // Returning here also keeps a collision start from being queued.
            contact.SetEnabled(false);
            return;
        }
    }
    if (pair->solidStarted) return;
    pair->solidStarted = true;
    // Velocities before the solver has acted on this contact: the speed of the impact.
    Vec2 relative = FromB2(fixtureB->GetBody()->GetLinearVelocity()) -
                    FromB2(fixtureA->GetBody()->GetLinearVelocity());
    // Box2D's fixture order may differ from the pair's. The queued velocity is that of
    // colliders[1] relative to colliders[0], and Deliver negates it for side 1.
    if (ColliderOf(fixtureA) != first) relative = relative * -1.0f;
    queue_.push_back({EventKind::CollisionStart, pair, relative});
}

bool PhysicsWorld::Lands(const Collider& platform, const Collider& other) const {
    const auto extent = [](const Collider& collider, bool top) {
        float value = top ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
        for (int i = 0; i < collider.fixtureCount_; ++i) {
            const b2Fixture* fixture = collider.fixtures_[i];
            b2AABB box;
            fixture->GetShape()->ComputeAABB(&box, fixture->GetBody()->GetTransform(), 0);
            value = top ? std::max(value, box.upperBound.y) : std::min(value, box.lowerBound.y);
        }
        return value;
    };
    const float rising =
        other.host_->body->GetLinearVelocity().y - platform.host_->body->GetLinearVelocity().y;
    if (rising > kRisingSpeed) return false;
    // A fast fall may sink deeper before the first touch. Falling at 10 units per second with a
    // step of 0.02 s, the reach would be 0.05 + 0.2 = 0.25, so a bottom 0.2 below the top still
    // lands.
    const float reach = kLandingSlack + std::max(0.0f, -rising) * Time::kFixedDeltaTime;
    return extent(other, false) >= extent(platform, true) - reach;
}

void PhysicsWorld::QueueStepContacts() {
    // Ended pairs are dropped by shifting the survivors down: with three pairs and the middle one
    // ended, the third moves to slot 1 and resize cuts the list to 2.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        std::shared_ptr<ContactPair>& pair = pairs_[i];
        if (pair->touching == 0) {
            if (pair->trigger) {
                // An overlap that began and ended within one step still happened.
                if (!pair->enterQueued) queue_.push_back({EventKind::Enter, pair, {}});
                queue_.push_back({EventKind::Exit, pair, {}});
            }
            continue;
        }
        if (pair->trigger) {
            queue_.push_back({pair->enterQueued ? EventKind::Stay : EventKind::Enter, pair, {}});
            pair->enterQueued = true;
        }
        if (kept != i) pairs_[kept] = std::move(pair);
        ++kept;
    }
    pairs_.resize(kept);
}

void PhysicsWorld::EndPairsOf(const Collider& collider) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        std::shared_ptr<ContactPair>& pair = pairs_[i];
        if (pair->colliders[0] == &collider || pair->colliders[1] == &collider) {
            // Makes Deliver skip the enter, stay and collision start events still queued for this
            // pair. An exit still goes through, and is queued only if an enter was.
            pair->departed = true;
            if (pair->trigger && pair->enterQueued) queue_.push_back({EventKind::Exit, pair, {}});
            continue;
        }
        if (kept != i) pairs_[kept] = std::move(pair);
        ++kept;
    }
    pairs_.resize(kept);
}

void PhysicsWorld::Flush() {
    // A call during the step leaves the queue for the flush at its end; a call from within a hook
    // leaves its events to the loop already running.
    if (stepping_ || flushing_) return;
    flushing_ = true;
    // Hooks may add to the queue (a partner leaving ends its contacts): those are delivered in
    // this same pass, after the contact being delivered has reached both sides.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        // Copied, because a hook that adds to the queue may make the vector reallocate while this
        // event is still in use.
        const Event event = queue_[i];
        Deliver(event);
    }
    queue_.clear();
    flushing_ = false;
}

void PhysicsWorld::Deliver(const Event& event) {
    ContactPair& pair = *event.pair;
    if (event.kind != EventKind::Exit && pair.departed) return;
    for (int side = 0; side < 2; ++side) {
        Collider& self = *pair.colliders[side];
        SceneObject& other = pair.colliders[1 - side]->Owner();
        // A side that is switched off hears nothing; having missed the enter, its entered flag
        // stays unset, so it gets no stay or exit later.
        if (!self.IsActiveAndEnabled()) continue;
        switch (event.kind) {
            case EventKind::Enter:
                pair.entered[side] = true;
                CallHooks(self, [&](Behaviour& b) { HookAccess::TriggerEnter(b, other); });
                break;
            case EventKind::Stay:
                if (!pair.entered[side]) break;
                CallHooks(self, [&](Behaviour& b) { HookAccess::TriggerStay(b, other); });
                break;
            case EventKind::Exit:
                if (!pair.entered[side]) break;
                pair.entered[side] = false;
                CallHooks(self, [&](Behaviour& b) { HookAccess::TriggerExit(b, other); });
                break;
            case EventKind::CollisionStart: {
                const Collision collision{Ref<SceneObject>(other),
                                          side == 0 ? event.relative : event.relative * -1.0f};
                CallHooks(self, [&](Behaviour& b) { HookAccess::CollisionStart(b, collision); });
                break;
            }
        }
    }
}

}  // namespace nf
