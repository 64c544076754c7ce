#pragma once

#include "engine/core/Behaviour.h"

namespace nf {

/// The one door through which engine modules call a component's protected hooks (the world's
/// lifecycle, contact delivery, taps). Game code never uses it.
struct HookAccess {
    static void Create(Component& c) { c.OnCreate(); }
    static void Enable(Component& c) { c.OnEnable(); }
    static void Disable(Component& c) { c.OnDisable(); }
    static void Destroy(Component& c) { c.OnDestroy(); }
    static void Start(Behaviour& b) { b.OnStart(); }
    static void Frame(Behaviour& b) { b.OnFrame(); }
    static void PhysicsStep(Behaviour& b) { b.OnPhysicsStep(); }
    static void TriggerEnter(Behaviour& b, SceneObject& other) { b.OnTriggerEnter(other); }
    static void TriggerStay(Behaviour& b, SceneObject& other) { b.OnTriggerStay(other); }
    static void TriggerExit(Behaviour& b, SceneObject& other) { b.OnTriggerExit(other); }
    static void CollisionStart(Behaviour& b, const Collision& c) { b.OnCollisionStart(c); }
    /// Delivers a tap; true when the behaviour takes taps at all.
    static bool Tap(Behaviour& b) {
        b.OnTap();
        return b.takesTaps_;
    }
    static bool Started(const Behaviour& b) { return b.started_; }
};

}  // namespace nf
