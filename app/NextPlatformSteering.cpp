#include "app/NextPlatformSteering.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

namespace ninefold::app {

namespace {
constexpr const char* kAxis = "Horizontal";
// Platforms further up or down than a bounce and a half are out of the bot's sight.
constexpr float kReach = 8.0f;
// A platform level with the character is the one it stands on, not the next one.
constexpr float kLevel = 0.3f;
// How hard the bot leans per unit of distance; close by, it eases off so as not to overshoot.
constexpr float kLean = 2.0f;
}  // namespace

void SteerTowardNextPlatform(nf::World& world) {
    nf::Input& input = world.Service<nf::Input>();
    const nf::Ref<nf::SceneObject> player = world.FindWithTag("Player");
    const nf::Ref<nf::PhysicsBody> body =
        player ? player->GetComponent<nf::PhysicsBody>() : nullptr;
    if (!body) {
        input.ClearAxisOverride(kAxis);
        return;
    }
    const nf::Vec3 at = player->GetTransform().Position();
    const bool rising = body->Velocity().y > 0;
    bool found = false;
    nf::Vec3 target;
    // Platforms are the one-way colliders: the character passes them from below.
    for (const auto& collider : world.FindObjectsOfType<nf::BoxCollider>()) {
        if (!collider->OneWay()) continue;
        const nf::Vec3 p = collider->Owner().GetTransform().Position();
        const bool ahead = rising ? p.y > at.y + kLevel : p.y < at.y - kLevel;
        if (!ahead || std::abs(p.y - at.y) > kReach) continue;
        if (!found || (rising ? p.y < target.y : p.y > target.y)) target = p;
        found = true;
    }
    if (!found) {
        input.ClearAxisOverride(kAxis);
        return;
    }
    input.SetAxisOverride(kAxis, std::clamp((target.x - at.x) * kLean, -1.0f, 1.0f));
}

void ReleaseSteering(nf::World& world) {
    world.Service<nf::Input>().ClearAxisOverride(kAxis);
}

}  // namespace ninefold::app
