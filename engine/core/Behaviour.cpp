/*
 * Routes a behaviour's timed routines to the world's scheduler, and skips that call when the
 * behaviour owns none.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace nf {

Behaviour::~Behaviour() {
    // The empty check also lets a behaviour that was never attached be destroyed, since GetWorld
    // would read through a null owner.
    if (!routines_.empty()) GetWorld().Routines().StopAll(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!IsAlive() || !Owner().ActiveInHierarchy()) {
        GetWorld().GetLog().Error(
            "A timed routine of {0} could not start because \"{1}\" is not active", Type().Name(),
            Owner().Name());
        return {};
    }
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    GetWorld().Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    if (routines_.empty()) return;
    GetWorld().Routines().StopAll(*this);
}

}  // namespace nf
