#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldService.h"
#include "engine/physics/Pose.h"

class b2World;
class b2Contact;

namespace nf {

class Collider;
class PhysicsBody;
class SceneObject;
struct BodyHost;
struct ContactPair;

/// The closest solid collider a ray meets.
struct RaycastHit {
    Ref<SceneObject> object;  ///< the collider's object
    Vec2 point;               ///< where the ray meets it, world units
    Vec2 normal;              ///< the surface's outward normal there, unit length
    float distance = 0;       ///< from the ray's start, world units
};

/// The 2D physics of a world: bodies, colliders, the layer-pair switch and contact delivery.
///
/// Each physics step syncs moved transforms into the simulation, advances it by the fixed step,
/// writes dynamic and kinematic bodies back to their transforms, then delivers the step's
/// contacts to the behaviours on both colliders' objects: trigger enter at the first step of an
/// overlap, stay at every later step while it lasts, exit at the step it ends; collision start
/// when a solid contact first pushes, with the relative velocity at that moment.
/// Contacts need a dynamic body on at least one side. Bodies never sleep, so contacts of resting
/// bodies keep being reported.
///
/// When a collider leaves the simulation (its object deactivated or destroyed, the collider
/// disabled), the partners of its trigger contacts get their exit at once, inside that call; the
/// departing side gets none. Hooks may deactivate or destroy anything, including the partner
/// they are told about: an object destroyed by an earlier hook of the same contact is still
/// passed (its handles read empty).
class PhysicsWorld final : public WorldService {
public:
    /// Gravity the world starts with, in world units per second squared: one unit counts as a
    /// metre. The game sets its own.
    static constexpr Vec2 kDefaultGravity{0, -9.81f};

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    /// Gravity in world units per second squared.
    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    /// Switches contacts between colliders on physics layers `a` and `b` (0..31) on or off, both
    /// ways round; contacts already touching end at the next step when switched off.
    void SetLayerCollision(int a, int b, bool collide);
    /// True when colliders on layers `a` and `b` make contacts (false for numbers outside 0..31).
    bool LayersCollide(int a, int b) const;

    /// The objects whose colliders (solid or trigger) contain a world point, each once.
    std::vector<Ref<SceneObject>> ObjectsAt(Vec2 point);
    /// The closest solid collider on the segment from `from` to `to` (world units), if any.
    std::optional<RaycastHit> Raycast(Vec2 from, Vec2 to);

    /// Bodies in the simulation: one per active PhysicsBody, one per tree of static colliders.
    int BodyCount() const;
    /// Shapes in the simulation (a capsule makes three).
    int ShapeCount() const;

    /// Advances the simulation by one fixed step and delivers its contacts.
    void PhysicsStep() override;

private:
    friend class Collider;
    friend class PhysicsBody;
    class Callbacks;
    enum class EventKind { Enter, Stay, Exit, CollisionStart };
    struct Event {
        EventKind kind;
        std::shared_ptr<ContactPair> pair;
        Vec2 relative;  // collision start: the second collider's velocity minus the first's
    };
    // A collider below its host's object, packed for the check every step makes: for a child of
    // the host's object that check reads little more than the child's transform.
    struct NestedShape {
        Collider* collider;
        const SceneObject* object;      // the collider's object
        const SceneObject* hostObject;  // the host's object
        bool child;                     // the object is a child of the host's object
        Pose placement;                 // the object's pose under the host's object when built
    };

    // Called by the components.
    void AddBody(PhysicsBody& body);
    void RemoveBody(PhysicsBody& body);
    void BodySettingsChanged(PhysicsBody& body);
    void AttachCollider(Collider& collider);
    void DetachCollider(Collider& collider);
    void RebuildCollider(Collider& collider);
    void ColliderKindChanged(Collider& collider);

    // Simulation-side bookkeeping.
    BodyHost& MakeBodyHost(PhysicsBody& body);
    BodyHost& HostFor(Collider& collider);
    BodyHost& ImplicitHost(SceneObject& root);
    void DestroyHost(BodyHost& host);
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void ForgetNested(Collider& collider);
    void BuildShapes(Collider& collider);
    void DestroyShapes(Collider& collider);
    void ApplyMass(BodyHost& host);
    void AdoptColliders(SceneObject& object, PhysicsBody& body);
    void SyncTransforms();
    void WriteBack();

    // Contacts.
    std::shared_ptr<ContactPair> FindPair(const Collider* a, const Collider* b) const;
    void BeginContact(b2Contact& contact);
    void EndContact(b2Contact& contact);
    void PreSolve(b2Contact& contact);
    bool Lands(const Collider& platform, const Collider& other) const;
    void QueueStepContacts();
    void EndPairsOf(const Collider& collider);
    void Flush();
    void Deliver(const Event& event);

    std::unique_ptr<Callbacks> callbacks_;
    std::unique_ptr<b2World> simulation_;
    std::array<std::uint32_t, 32> layerMasks_;      // bit b of entry a: layers a and b collide
    std::vector<std::unique_ptr<BodyHost>> hosts_;  // every body in the simulation
    std::unordered_map<const SceneObject*, BodyHost*> implicitHosts_;  // by tree root
    std::vector<NestedShape> nested_;  // colliders below their host's object
    std::size_t parentCursor_ = 0;     // where the next check of children's parents starts
    std::vector<std::shared_ptr<ContactPair>> pairs_;  // collider pairs in contact
    std::vector<Event> queue_;                         // contacts waiting for delivery
    bool stepping_ = false;  // inside the step: nothing is delivered until it has ended
    bool flushing_ = false;  // delivering: contacts that arise now join the queue
};

}  // namespace nf
