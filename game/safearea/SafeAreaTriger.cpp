/*
 * Passes the player's entry and exit on to the safe area and ignores other tags. A missing safe
 * area is logged on entry only, so one visit gives one error.
 */
#include "game/safearea/SafeAreaTriger.h"

#include "engine/core/World.h"

namespace ninefold {

void SafeAreaTriger::OnTriggerEnter(nf::SceneObject& other) {
    if (other.Tag() != kPlayerTag) return;
    if (safeArea) {
        safeArea->PlayerInSafeArea();
    } else {
        GetWorld().GetLog().Error("SafeAreaTriger on \"{0}\" has no safe area", Owner().Name());
    }
}

void SafeAreaTriger::OnTriggerExit(nf::SceneObject& other) {
    if (other.Tag() != kPlayerTag || !safeArea) return;
    safeArea->PlayerLeftSafeArea();
}

}  // namespace ninefold
