/*
 * Aims a projectile once, at its start, and destroys it on the player's touch or when its lifetime
 * runs out.
 */
#include "game/items/Shot.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsBody.h"
#include "game/player/PlayerController.h"

namespace ninefold {

void Shot::OnStart() {
    // A data record replaces the shot's own `damage`; without one that value stays.
    if (enemyData) damage = enemyData->Damage();
    const auto player = GetWorld().FindObjectOfType<PlayerController>();
    if (!player) {
        // No one to fly at: a shot with no direction would hang where it was made.
        GetWorld().Destroy(Owner());
        return;
    }
    GetWorld().Destroy(Owner(), shotLifeTime);
    const nf::Vec2 gap = player->GetTransform().Position().XY() - GetTransform().Position().XY();
    const float length = gap.Length();
    // Scaling to length 1 makes the speed independent of distance: a gap of (3, 4) has length 5
    // and gives (0.6, 0.8). A zero gap stays zero instead of dividing by zero.
    const nf::Vec2 toward = length > 0.0f ? gap * (1.0f / length) : nf::Vec2{};
    if (auto body = GetComponent<nf::PhysicsBody>()) body->SetVelocity(toward * moveSpeed);
}

void Shot::OnTriggerEnter(nf::SceneObject& other) {
    if (other.Tag() != "Player") return;
    if (auto player = other.GetComponent<PlayerController>()) player->TakeDamage(damage);
    GetWorld().Destroy(Owner());
}

}  // namespace ninefold
