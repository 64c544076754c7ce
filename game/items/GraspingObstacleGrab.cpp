#include "game/items/GraspingObstacleGrab.h"

#include "game/presentation/SoundManager.h"

namespace ninefold {

void GraspingObstacleGrab::OnStart() {
    playerTag = "Player";
}

void GraspingObstacleGrab::OnTriggerEnter(nf::SceneObject& other) {
    if (other.Tag() != playerTag || !parent) return;
    if (!parent->ReturnToStartPointState()) {
        SoundManager::Instance().SetNoOrganic();
    }
    parent->ReturnToStartPoint();
}

}  // namespace ninefold
