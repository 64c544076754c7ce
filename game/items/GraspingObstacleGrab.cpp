/*
 * Handles the moving part's touch on the player: damage and sound on the way out, then the order
 * to the parent obstacle to pull back.
 */
#include "game/items/GraspingObstacleGrab.h"

#include "game/player/PlayerController.h"
#include "game/presentation/SoundManager.h"

namespace ninefold {

void GraspingObstacleGrab::OnStart() {
    playerTag = "Player";
}

void GraspingObstacleGrab::OnTriggerEnter(nf::SceneObject& other) {
    if (other.Tag() != playerTag || !parent) return;
    // Must be read before ReturnToStartPoint below sets this state, or no touch would hurt.
    if (!parent->ReturnToStartPointState()) {
        if (auto player = other.GetComponent<PlayerController>()) {
            player->TakeDamage(parent->Damage());
        }
        SoundManager::Instance().SetNoOrganic();
    }
    parent->ReturnToStartPoint();
}

}  // namespace ninefold
