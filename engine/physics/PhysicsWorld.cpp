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

namespace {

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

Collider* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// A static body component is simulated pinned, as a dynamic body (see kPinnedMass).
b2BodyType ToB2(BodyType type) {
    return type == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody;
}

bool Pinned(const PhysicsBody& body) {
    return body.GetBodyType() == BodyType::Static;
}

void Unmove(b2Body& body) {
    body.SetLinearVelocity({0, 0});
    body.SetAngularVelocity(0);
}

float Extent(float value) {
    return value > kMinExtent ? value : kMinExtent;  // also catches NaN
}

template <class Hook>
void CallHooks(Collider& self, Hook hook) {
    SceneObject& owner = self.Owner();
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        if (!self.IsActiveAndEnabled()) return;  // an earlier hook switched it off
        auto* behaviour = dynamic_cast<Behaviour*>(&owner.ComponentAt(i));
        if (behaviour && behaviour->IsActiveAndEnabled()) hook(*behaviour);
    }
}

template <class T>
void EraseValue(std::vector<T>& list, const T& value) {
    const auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

}  // namespace

/// Box2D's callbacks run inside its step, where the simulation must not be changed: they only
/// record what happened, for delivery after the step.
class PhysicsWorld::Callbacks final : public b2ContactListener, public b2ContactFilter {
public:
    explicit Callbacks(PhysicsWorld& physics) : physics_(physics) {}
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
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (layerMasks_[a] >> b & 1u) != 0;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        GetWorld().GetLog().Error("Layer pair {0}-{1} is outside 0..31; the switch is ignored", a,
                                  b);
        return;
    }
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
    SyncTransforms();
    struct Query final : b2QueryCallback {
        b2Vec2 point;
        std::vector<Ref<SceneObject>> found;
        bool ReportFixture(b2Fixture* fixture) override {
            if (!fixture->TestPoint(point)) return true;
            Ref<SceneObject> object(ColliderOf(fixture)->Owner());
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
            return part;  // only closer hits from now on
        }
    } ray;
    simulation_->RayCast(&ray, ToB2(from), ToB2(to));
    if (!ray.hit) return std::nullopt;
    return RaycastHit{Ref<SceneObject>(ColliderOf(ray.hit)->Owner()), FromB2(ray.point),
                      FromB2(ray.normal), ray.fraction * length};
}

void PhysicsWorld::PhysicsStep() {
    stepping_ = true;
    SyncTransforms();
    for (const auto& host : hosts_) {
        if (host->component && Pinned(*host->component)) Unmove(*host->body);
    }
    simulation_->Step(GetWorld().GetTime().FixedDeltaTime(), kVelocityIterations,
                      kPositionIterations);
    WriteBack();
    QueueStepContacts();
    stepping_ = false;
    Flush();
}

// Bodies and colliders.

void PhysicsWorld::AddBody(PhysicsBody& body) {
    if (!body.host_) MakeBodyHost(body);
    AdoptColliders(body.Owner(), body);
    Flush();
}

BodyHost& PhysicsWorld::MakeBodyHost(PhysicsBody& body) {
    auto host = std::make_unique<BodyHost>();
    SceneObject& object = body.Owner();
    host->object = Ref<SceneObject>(object);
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
    body.leaving_ = true;
    if (body.bodyType_ != BodyType::Static) {
        body.velocity_ = FromB2(host->body->GetLinearVelocity());
        body.angularVelocity_ = host->body->GetAngularVelocity() * kDegreesPerRadian;
    }
    // Colliders that stay active move to the next body up (or to their tree's static body); the
    // others are on their way out and leave with their own disable step.
    std::vector<Collider*> staying;
    for (Collider* collider : host->colliders) {
        collider->host_ = nullptr;
        collider->fixtureCount_ = 0;  // the shapes go with the body
        ForgetNested(*collider);
        if (collider->IsActiveAndEnabled()) staying.push_back(collider);
    }
    host->colliders.clear();
    DestroyHost(*host);
    body.host_ = nullptr;
    body.body_ = nullptr;
    body.physics_ = nullptr;
    for (Collider* collider : staying)
        Attach(*collider);
    body.leaving_ = false;
    Flush();
}

void PhysicsWorld::BodySettingsChanged(PhysicsBody& body) {
    b2Body* simulated = body.body_;
    if (!simulated) return;
    const b2BodyType type = ToB2(body.bodyType_);
    if (simulated->GetType() != type) simulated->SetType(type);
    simulated->SetFixedRotation(body.freezeRotation_);
    simulated->SetGravityScale(Pinned(body) ? 0.0f : body.gravityScale_);
    simulated->SetSleepingAllowed(!Pinned(body));
    simulated->SetAwake(true);
    if (Pinned(body)) Unmove(*simulated);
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
    EndPairsOf(collider);
    collider.physics_ = nullptr;
    Flush();
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    if (!collider.host_) return;
    DestroyShapes(collider);
    BuildShapes(collider);
    Flush();
}

void PhysicsWorld::ColliderKindChanged(Collider& collider) {
    if (!collider.host_) return;
    EndPairsOf(collider);
    DestroyShapes(collider);
    BuildShapes(collider);
    Flush();
}

BodyHost& PhysicsWorld::HostFor(Collider& collider) {
    SceneObject* root = &collider.Owner();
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
    if (it != implicitHosts_.end() && it->second == &host) implicitHosts_.erase(it);
    const std::size_t slot = host.slot;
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
    if (!host->component && host->colliders.empty()) DestroyHost(*host);
}

void PhysicsWorld::ForgetNested(Collider& collider) {
    const std::int32_t slot = collider.nestedSlot_;
    if (slot < 0) return;
    nested_[slot] = nested_.back();
    nested_[slot].collider->nestedSlot_ = slot;
    nested_.pop_back();
    collider.nestedSlot_ = -1;
}

void PhysicsWorld::BuildShapes(Collider& collider) {
    BodyHost& host = *collider.host_;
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
        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef def;
        const Vec2 centre = Apply(frame, piece.centre);
        if (piece.circle) {
            circle.m_p = ToB2(centre);
            circle.m_radius = Extent(piece.radius * std::max(scaleX, scaleY));
            def.shape = &circle;
        } else {
            box.SetAsBox(Extent(piece.halfSize.x * scaleX), Extent(piece.halfSize.y * scaleY),
                         ToB2(centre), DegToRad(frame.rotation));
            def.shape = &box;
        }
        def.isSensor = collider.isTrigger_;
        def.density = 1;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
        collider.fixtures_[i] = host.body->CreateFixture(&def);
    }
    collider.fixtureCount_ = count;
    ApplyMass(host);
}

void PhysicsWorld::DestroyShapes(Collider& collider) {
    BodyHost& host = *collider.host_;
    for (int i = 0; i < collider.fixtureCount_; ++i)
        host.body->DestroyFixture(collider.fixtures_[i]);
    collider.fixtureCount_ = 0;
    ApplyMass(host);
}

void PhysicsWorld::AdoptColliders(SceneObject& object, PhysicsBody& body) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
        auto* collider = dynamic_cast<Collider*>(&object.ComponentAt(i));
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
        if (!ownBody) AdoptColliders(child, body);
    }
}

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

// Contacts.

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
        pair->trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
        pairs_.push_back(pair);
    }
    ++pair->touching;
}

void PhysicsWorld::EndContact(b2Contact& contact) {
    // A pair whose last contact ends is kept until the step's end: a shape rebuilt because its
    // object moved touches again at once, and that is no new contact.
    const auto pair =
        FindPair(ColliderOf(contact.GetFixtureA()), ColliderOf(contact.GetFixtureB()));
    if (pair && pair->touching > 0) --pair->touching;
}

void PhysicsWorld::PreSolve(b2Contact& contact) {
    const b2Fixture* fixtureA = contact.GetFixtureA();
    const b2Fixture* fixtureB = contact.GetFixtureB();
    const auto pair = FindPair(ColliderOf(fixtureA), ColliderOf(fixtureB));
    if (!pair || pair->trigger) return;
    const Collider* first = pair->colliders[0];
    const Collider* second = pair->colliders[1];
    const Collider* platform = first->oneWay_ ? first : (second->oneWay_ ? second : nullptr);
    if (platform) {
        if (pair->oneWay == OneWayState::Undecided) {
            const Collider& other = platform == first ? *second : *first;
            pair->oneWay =
                Lands(*platform, other) ? OneWayState::Lands : OneWayState::PassesThrough;
        }
        if (pair->oneWay == OneWayState::PassesThrough) {
            contact.SetEnabled(false);
            return;
        }
    }
    if (pair->solidStarted) return;
    pair->solidStarted = true;
    // Velocities before the solver has acted on this contact: the speed of the impact.
    Vec2 relative = FromB2(fixtureB->GetBody()->GetLinearVelocity()) -
                    FromB2(fixtureA->GetBody()->GetLinearVelocity());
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
    const float reach = kLandingSlack + std::max(0.0f, -rising) * Time::kFixedDeltaTime;
    return extent(other, false) >= extent(platform, true) - reach;
}

void PhysicsWorld::QueueStepContacts() {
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
    if (stepping_ || flushing_) return;
    flushing_ = true;
    // Hooks may add to the queue (a partner leaving ends its contacts): those are delivered in
    // this same pass, after the contact being delivered has reached both sides.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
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
