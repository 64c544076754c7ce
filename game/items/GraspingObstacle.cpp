/*
 * Runs a claw as a small state machine: aim, shoot out, come back, aim again. The trigger
 * callbacks add up the time the player stays in the area and raise `fire`; OnFrame then moves the
 * part, testing `fire` first, `returnToStartPoint` second and `follow` last. Distances are
 * measured from `startPoint`, recorded in OnStart, and `prevDist` carries the last distance from
 * one frame to the next.
 */
#include "game/items/GraspingObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "game/player/TalkingPlayer.h"

namespace ninefold {

namespace {
// Arrival and overshoot distance of the returning part, world units.
constexpr float kReturnSlack = 0.1f;
// 180 divided by pi; Aim needs it because atan2 answers in radians while rotations are in degrees.
constexpr float kDegreesPerRadian = 57.29578f;

// The turn from `from` to `to` the short way round, in degrees within [-180, 180].
float ShortestTurn(float from, float to) {
    // From 170 to -170 the difference is -340, which fmod leaves alone; adding 360 turns it into
    // 20, instead of nearly a full circle backwards.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    return turn;
}
}  // namespace

void GraspingObstacle::OnStart() {
    // The grasping part is authored; the base step, which would take the pivot itself as the
    // part and detach movable records, is not for this obstacle.
    playerTransform = GetWorld().FindWithTag(PlayerTag);
    const nf::Vec3 at = GetTransform().Position();
    startPoint = {at.x, at.y};
    follow = true;
}

void GraspingObstacle::ReturnToStartPoint() {
    returnToStartPoint = true;
    // `follow` can be set this early because OnFrame tests `returnToStartPoint` first: aiming
    // waits until Return clears that flag.
    follow = true;
    fire = false;
}

void GraspingObstacle::ApplyCircleStyle() {
    ShowCircleSprite(sprites);
}

void GraspingObstacle::OnFrame() {
    // Looked up again while empty, so a player that appears after OnStart is still found.
    if (!playerTransform) playerTransform = GetWorld().FindWithTag(PlayerTag);
    if (!obstacleGO) return;
    nf::SceneObject& part = *obstacleGO;
    if (fire) {
        Fire(part);
    } else if (returnToStartPoint) {
        Return(part);
    } else if (follow) {
        Aim(part);
    }
}

void GraspingObstacle::Fire(nf::SceneObject& part) {
    // Measured before the step, so the part can end up to one step beyond `graspingRadius` before
    // the next frame turns it back.
    const float d = DistanceFromStart(part);
    if (d >= graspingRadius) {
        fire = false;
        returnToStartPoint = true;
        return;
    }
    const nf::Vec2 step = GetTransform().Right() * (shotSpeed * GetWorld().GetTime().DeltaTime());
    part.GetTransform().Translate({step.x, step.y, 0.0f});
    prevDist = d;
}

void GraspingObstacle::Return(nf::SceneObject& part) {
    const nf::Vec2 step =
        GetTransform().Right() * (-1.0f * shotSpeed * GetWorld().GetTime().DeltaTime());
    part.GetTransform().Translate({step.x, step.y, 0.0f});
    const float d = DistanceFromStart(part);
    // Besides arrival, a growing distance ends the return, as when a long step carries the part
    // past the start: going from 0.3 before it to 0.5 beyond it grows by 0.2, more than the slack.
    if (d <= kReturnSlack || d - prevDist > kReturnSlack) {
        follow = true;
        returnToStartPoint = false;
        // Snapping removes the leftover offset, so errors do not add up from shot to shot.
        part.GetTransform().SetPosition({startPoint.x, startPoint.y, 0.0f});
    }
    prevDist = d;
}

void GraspingObstacle::Aim(nf::SceneObject& part) {
    // With no character about (between a run's end and its layers' removal) the claw holds.
    if (!playerTransform) return;
    const nf::Vec3 from = part.GetTransform().Position();
    const nf::Vec3 to = playerTransform->GetTransform().Position();
    const float target = std::atan2(to.y - from.y, to.x - from.x) * kDegreesPerRadian;
    const float current = part.GetTransform().Rotation();
    // The clamp keeps a long frame from turning past the target: with `turnSpeed` 5, 0.1 seconds
    // makes half the remaining turn, while 0.5 seconds would give 2.5 and is held at 1.
    const float t = std::clamp(turnSpeed * GetWorld().GetTime().DeltaTime(), 0.0f, 1.0f);
    part.GetTransform().SetRotation(current + ShortestTurn(current, target) * t);
}

float GraspingObstacle::DistanceFromStart(const nf::SceneObject& part) const {
    return (part.GetTransform().Position().XY() - startPoint).Length();
}

void GraspingObstacle::OnTriggerEnter(nf::SceneObject& other) {
    if (other.Tag() != PlayerTag) return;
    if (auto talk = other.GetComponent<TalkingPlayer>()) talk->SetTalk("player_danger");
}

void GraspingObstacle::OnTriggerStay(nf::SceneObject& other) {
    if (other.Tag() != PlayerTag) return;
    // Time spent during a shot or a return does not count, so the next shot needs a full
    // `trackingTime` once the part is home.
    if (fire || returnToStartPoint) {
        track = 0.0f;
        return;
    }
    track += GetWorld().GetTime().FixedDeltaTime();
    if (track >= trackingTime && follow) {
        track = 0.0f;
        follow = false;
        fire = true;
    }
}

void GraspingObstacle::OnTriggerExit(nf::SceneObject& other) {
    if (other.Tag() != PlayerTag) return;
    track = 0.0f;
}

}  // namespace ninefold
