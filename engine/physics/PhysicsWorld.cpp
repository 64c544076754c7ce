// The physics world as a service: the simulation, its settings, queries and the fixed step.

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

/// Box2D's callbacks run inside its step, where the simulation must not be changed: they only
/// record what happened, for delivery after the step.
class PhysicsWorld::Callbacks final : public b2ContactListener, public b2ContactFilter {
public:
    explicit Callbacks(PhysicsWorld& physics) : physics_(physics) {}
    // Installed in place of Box2D's default filter, so the fixtures' own category and mask bits
    // play no part: only the owners' layers decide.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return physics_.LayersCollide(ColliderOf(a)->Owner().Layer(),
                                      ColliderOf(b)->Owner().Layer());
    }
    void BeginContact(b2Contact* contact) override { physics_.BeginContact(*contact); }
    void EndContact(b2Contact* contact) override { physics_.EndContact(*contact); }
    void PreSolve(b2Contact* contact, const b2Manifold*) override { physics_.PreSolve(*contact); }

private:
    PhysicsWorld& physics_;
};

PhysicsWorld::PhysicsWorld(World& world)
    : WorldService(world),
      callbacks_(std::make_unique<Callbacks>(*this)),
      simulation_(std::make_unique<b2World>(ToB2(kDefaultGravity))) {
    // With every bit set, all layers collide with each other until SetLayerCollision clears a
    // pair.
    layerMasks_.fill(~std::uint32_t{0});
    // Sleeping bodies stop reporting contacts, and the game has only a handful of bodies that
    // move: keep them all awake.
    simulation_->SetAllowSleeping(false);
    simulation_->SetContactListener(callbacks_.get());
    simulation_->SetContactFilter(callbacks_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The world ends its scene before its services, so nothing should be left; whatever is must
    // not keep pointing into a simulation that is gone.
    for (const auto& host : hosts_) {
        // Null for a body that only carries static shapes without a component; its colliders are
        // still cut loose below.
        if (PhysicsBody* body = host->component) {
            body->physics_ = nullptr;
            body->host_ = nullptr;
            body->body_ = nullptr;
        }
        for (Collider* collider : host->colliders) {
            collider->physics_ = nullptr;
            collider->host_ = nullptr;
            collider->fixtureCount_ = 0;
            collider->nestedSlot_ = -1;
        }
    }
}

Vec2 PhysicsWorld::Gravity() const {
    return FromB2(simulation_->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    simulation_->SetGravity(ToB2(gravity));
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // Besides keeping a inside the array, this keeps b at 31 or less, as shifting a 32-bit value
    // by 32 or more is undefined.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (layerMasks_[a] >> b & 1u) != 0;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        GetWorld().GetLog().Error("Layer pair {0}-{1} is outside 0..31; the switch is ignored", a,
                                  b);
        return;
    }
    // Run on both masks so that LayersCollide(a, b) and LayersCollide(b, a) agree: for the pair
    // 2-5, bit 5 of mask 2 and bit 2 of mask 5 change together.
    const auto set = [collide](std::uint32_t& mask, int bit) {
        mask = collide ? mask | (1u << bit) : mask & ~(1u << bit);
    };
    set(layerMasks_[a], b);
    set(layerMasks_[b], a);
    // Contacts already made are checked again, and touching shapes paired anew, at the next step.
    for (b2Body* body = simulation_->GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            const int layer = ColliderOf(fixture)->Owner().Layer();
            if (layer == a || layer == b) fixture->Refilter();
        }
    }
}

int PhysicsWorld::BodyCount() const {
    return simulation_->GetBodyCount();
}

int PhysicsWorld::ShapeCount() const {
    int count = 0;
    for (const b2Body* body = simulation_->GetBodyList(); body; body = body->GetNext()) {
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            ++count;
    }
    return count;
}

std::vector<Ref<SceneObject>> PhysicsWorld::ObjectsAt(Vec2 point) {
    // Transforms moved since the last step reach their bodies first, so the query finds objects
    // where they are now.
    SyncTransforms();
    struct Query final : b2QueryCallback {
        b2Vec2 point;
        std::vector<Ref<SceneObject>> found;
        bool ReportFixture(b2Fixture* fixture) override {
            // The box query goes by bounding boxes, so the exact shape is tested here. Returning
            // true keeps the query going.
            if (!fixture->TestPoint(point)) return true;
            Ref<SceneObject> object(ColliderOf(fixture)->Owner());
            // An object with several fixtures at the point is listed once.
            if (std::find(found.begin(), found.end(), object) == found.end())
                found.push_back(std::move(object));
            return true;
        }
    } query;
    query.point = ToB2(point);
    constexpr float kReach = 0.001f;
    b2AABB box;
    box.lowerBound = {point.x - kReach, point.y - kReach};
    box.upperBound = {point.x + kReach, point.y + kReach};
    simulation_->QueryAABB(&query, box);
    return std::move(query.found);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 from, Vec2 to) {
    const float length = (to - from).Length();
    // Written as a negation so that a NaN length is turned away along with zero; Box2D needs a ray
    // that has a length.
    if (!(length > 0)) return std::nullopt;
    SyncTransforms();
    struct Ray final : b2RayCastCallback {
        const b2Fixture* hit = nullptr;
        b2Vec2 point{0, 0};
        b2Vec2 normal{0, 0};
        float fraction = 1;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& at, const b2Vec2& facing,
                            float part) override {
            if (fixture->IsSensor()) return -1;  // triggers are looked through
            hit = fixture;
            point = at;
            normal = facing;
            fraction = part;
            // Box2D reports hits in no set order, but returning the fraction shortens the ray to
            // it, so the last hit kept is the nearest. A ray of length 10 hit at 0.6 and then at
            // 0.4 ends with 0.4, a distance of 4.
            return part;  // only closer hits from now on
        }
    } ray;
    simulation_->RayCast(&ray, ToB2(from), ToB2(to));
    if (!ray.hit) return std::nullopt;
    return RaycastHit{Ref<SceneObject>(ColliderOf(ray.hit)->Owner()), FromB2(ray.point),
                      FromB2(ray.normal), ray.fraction * length};
}

// The order matters: transforms go in, the simulation runs, results go back out, and only then are
// contacts queued and hooks called. Hooks therefore see transforms that already hold this step's
// result.
void PhysicsWorld::PhysicsStep() {
    stepping_ = true;
    SyncTransforms();
    // Pinned bodies are simulated as dynamic ones, so leftover velocity would carry them along
    // during the step; WriteBack restores their place afterwards.
    for (const auto& host : hosts_) {
        if (host->component && Pinned(*host->component)) Unmove(*host->body);
    }
    simulation_->Step(GetWorld().GetTime().FixedDeltaTime(), kVelocityIterations,
                      kPositionIterations);
    WriteBack();
    QueueStepContacts();
    // Must be cleared before Flush, which returns at once while it is set.
    stepping_ = false;
    Flush();
}

}  // namespace nf
