#include "game/items/ShooterEnemy.h"

#include "engine/core/World.h"

namespace ninefold {

// The step a contact begins in counts as a step inside the reach: the first shot leaves as
// soon as the character enters.
void ShooterEnemy::OnTriggerEnter(nf::SceneObject& other) {
    Shoot(other);
}

void ShooterEnemy::OnTriggerStay(nf::SceneObject& other) {
    Shoot(other);
}

void ShooterEnemy::Shoot(nf::SceneObject& other) {
    if (other.Tag() != "Player") return;
    MoveToPoint(other, 0.0f);
    const double now = GetWorld().GetTime().GameTime();
    if (now + nf::Time::kTolerance < nextAttack) return;
    if (!shotObject) {
        GetWorld().GetLog().Error("Shooter \"{0}\" has no shot template", Owner().Name());
    } else {
        const nf::Vec3 at = GetTransform().Position();
        const nf::Vec2 gap = other.GetTransform().Position().XY() - at.XY();
        const float length = gap.Length();
        const nf::Vec2 toward = length > 0.0f ? gap * (1.0f / length) : nf::Vec2{};
        GetWorld().Instantiate(*shotObject, {at.x + toward.x, at.y + toward.y, at.z}, 0.0f);
    }
    nextAttack = static_cast<float>(now) + attackSpeed;
}

}  // namespace ninefold
