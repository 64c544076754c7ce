#include "game/items/StaticObstacle.h"

#include "game/presentation/SoundManager.h"

namespace ninefold {

void StaticObstacle::ApplyCircleStyle() {
    ShowCircleSprite(sprites);
}

void StaticObstacle::OnTriggerEnter(nf::SceneObject& other) {
    if (other.Tag() != PlayerTag) return;
    SoundManager::Instance().SetNoOrganic();
}

}  // namespace ninefold
