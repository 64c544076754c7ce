#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace nf {

/// What a behaviour learns when a solid contact starts.
struct Collision {
    Ref<SceneObject> other;  ///< the object touched
    Vec2 relativeVelocity;   ///< the other's velocity minus this one's, at first touch
};

/// A component with game logic: it is called at creation, enable, first activation, every frame,
/// every physics step, on contacts and on taps, and it owns timed routines.
class Behaviour : public Component {
    NF_OBJECT(Behaviour, Component)

public:
    ~Behaviour() override;

    /// Starts a timed routine owned by this behaviour; its first segment runs inside this call.
    /// An inactive behaviour cannot start routines: the routine is dropped with a logged error.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one routine of this behaviour; stopping one that already ended does nothing.
    void StopRoutine(RoutineHandle handle);
    /// Stops every routine of this behaviour.
    void StopAllRoutines();

protected:
    /// Once, before the first frame step (or physics step) of this behaviour.
    virtual void OnStart() {}
    /// Every frame while active and enabled.
    virtual void OnFrame() { wantsFrame_ = false; }
    /// Every physics step while active and enabled, before the simulation advances.
    virtual void OnPhysicsStep() { wantsPhysicsStep_ = false; }
    /// A trigger contact with `other` began.
    virtual void OnTriggerEnter(SceneObject& other) { (void)other; }
    /// A trigger contact with `other` lasts; called every physics step.
    virtual void OnTriggerStay(SceneObject& other) { (void)other; }
    /// A trigger contact with `other` ended.
    virtual void OnTriggerExit(SceneObject& other) { (void)other; }
    /// A solid contact began.
    virtual void OnCollisionStart(const Collision& collision) { (void)collision; }
    /// The object was tapped and no interface element caught the tap. A behaviour that does
    /// not override this lets the tap through to the object behind.
    virtual void OnTap() { takesTaps_ = false; }

private:
    friend class World;
    friend class RoutineScheduler;
    friend struct HookAccess;

    // The default frame and physics steps clear these, so the world stops calling behaviours
    // that never override them.
    bool wantsFrame_ = true;
    bool wantsPhysicsStep_ = true;
    bool takesTaps_ = true;  // cleared by the default tap: a trigger zone is no button
    bool started_ = false;
    bool startQueued_ = false;
    std::int32_t frameSlot_ = -1;          // index in the world's frame list, or -1
    std::int32_t physicsSlot_ = -1;        // index in the world's physics-step list, or -1
    std::vector<RoutineHandle> routines_;  // the routines this behaviour owns
};

}  // namespace nf
