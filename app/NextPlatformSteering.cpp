#include "app/NextPlatformSteering.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"
#include "game/items/BasePlatform.h"
#include "game/items/EchoOfTheSoulItem.h"
#include "game/player/PlayerController.h"

namespace ninefold::app {

namespace {

constexpr const char* kAxis = "Horizontal";
// How far inside a platform's end the bot wants its centre to come down, world units.
constexpr float kLandingInset = 0.3f;
// Within this distance of its mark the bot eases off the axis, so it does not overshoot.
constexpr float kEaseDistance = 0.5f;

// The character's flight from now on: where its centre and feet are, how fast it rises and how
// fast it can run sideways.
struct Flight {
    nf::Vec3 at;
    float feet = 0;
    float rise = 0;
    float gravity = 1;
    float run = 0;

    // How long until a point of the character now at height `from` crosses `height` on this
    // flight: the rising crossing if one is still ahead, else (or when `later`) the falling one.
    std::optional<float> TimeTo(float height, float from, bool later) const {
        const float d = rise * rise - 2 * gravity * (height - from);
        if (d < 0) return std::nullopt;
        const float root = std::sqrt(d);
        const float early = (rise - root) / gravity;
        const float late = (rise + root) / gravity;
        if (!later && early > 0) return early;
        return late > 0 ? std::optional<float>(late) : std::nullopt;
    }
};

}  // namespace

float FeetOf(const nf::SceneObject& character) {
    float half = 0;
    if (auto capsule = character.GetComponent<nf::CapsuleCollider>()) {
        half = (capsule->Size().y * 0.5f - capsule->Offset().y) *
               character.GetTransform().LossyScale().y;
    }
    return character.GetTransform().Position().y - half;
}

std::optional<Landing> PlatformTop(const BasePlatform& platform) {
    const nf::SceneObject& object = platform.Owner();
    const auto box = object.GetComponent<nf::BoxCollider>();
    if (!box || !box->Enabled()) return std::nullopt;
    const nf::Vec3 scale = object.GetTransform().LossyScale();
    const nf::Vec3 at = object.GetTransform().Position();
    Landing landing;
    landing.x = at.x + box->Offset().x * scale.x;
    landing.top = at.y + (box->Offset().y + box->Size().y * 0.5f) * scale.y;
    landing.halfWidth = box->Size().x * 0.5f * std::abs(scale.x);
    return landing;
}

float AxisTowardNextLanding(nf::World& world, const nf::SceneObject& character) {
    const auto player = character.GetComponent<PlayerController>();
    const auto body = character.GetComponent<nf::PhysicsBody>();
    if (!player || !body) return 0;
    Flight flight;
    flight.at = character.GetTransform().Position();
    flight.feet = FeetOf(character);
    flight.rise = body->Velocity().y;
    flight.gravity = std::max(
        1e-3f, std::abs(world.Service<nf::PhysicsWorld>().Gravity().y) * body->GravityScale());
    flight.run = std::abs(player->m_Character ? player->m_Character->m_SpeedXdir : 2.0f) *
                 nf::Time::kFixedDeltaTime * 100.0f;

    // The landing: the highest platform whose top the feet still come down onto on this flight
    // and whose near part the character can run to before they do.
    std::optional<Landing> best;
    if (!player->IsFlying()) {
        for (const nf::Ref<BasePlatform>& platform : world.FindObjectsOfType<BasePlatform>()) {
            std::optional<Landing> landing = PlatformTop(*platform);
            if (!landing) continue;
            const auto time = flight.TimeTo(landing->top, flight.feet, true);
            if (!time) continue;
            const float reach =
                std::max(0.0f, std::abs(landing->x - flight.at.x) -
                                   std::max(0.0f, landing->halfWidth - kLandingInset));
            if (reach > flight.run * *time) continue;
            landing->time = *time;
            const bool higher = !best || landing->top > best->top + kSameHeight;
            const bool asHighButNearer =
                best && std::abs(landing->top - best->top) <= kSameHeight &&
                std::abs(landing->x - flight.at.x) < std::abs(best->x - flight.at.x);
            if (higher || asHighButNearer) best = landing;
        }
    }

    // A soul on the way: one the centre passes on this flight and that still leaves time to get
    // to the landing afterwards.
    float markX = best ? best->x : flight.at.x;
    float soonest = best ? best->time : 2.0f;
    for (const nf::Ref<EchoOfTheSoulItem>& soul : world.FindObjectsOfType<EchoOfTheSoulItem>()) {
        const auto trigger = soul->GetComponent<nf::CircleCollider>();
        if (!trigger || !trigger->Enabled()) continue;
        const nf::Vec3 s = soul->GetTransform().Position();
        std::optional<float> time;
        if (player->IsFlying()) {
            if (s.y > flight.at.y) time = (s.y - flight.at.y) / std::max(flight.rise, 1.0f);
        } else {
            time = flight.TimeTo(s.y, flight.at.y, false);
        }
        if (!time || *time >= soonest) continue;
        if (std::abs(s.x - flight.at.x) > flight.run * *time + 0.3f) continue;
        if (best && std::abs(best->x - s.x) - std::max(0.0f, best->halfWidth - kLandingInset) >
                        flight.run * (best->time - *time)) {
            continue;
        }
        soonest = *time;
        markX = s.x;
    }
    return std::clamp((markX - flight.at.x) / kEaseDistance, -1.0f, 1.0f);
}

void SteerTowardNextPlatform(nf::World& world) {
    const nf::Ref<nf::SceneObject> player = world.FindWithTag("Player");
    Steer(world, player ? AxisTowardNextLanding(world, *player) : 0.0f);
}

void Steer(nf::World& world, float axis) {
    nf::Input& input = world.Service<nf::Input>();
    if (axis == 0) {
        input.ClearAxisOverride(kAxis);
    } else {
        input.SetAxisOverride(kAxis, axis);
    }
}

}  // namespace ninefold::app
