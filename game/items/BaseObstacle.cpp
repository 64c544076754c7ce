#include "game/items/BaseObstacle.h"

#include "engine/core/World.h"
#include "game/level/LevelGenerator.h"

namespace ninefold {

void BaseObstacle::OnStart() {
    if (!obstacleGO) obstacleGO = nf::Ref<nf::SceneObject>(Owner());
    if (obstacleParameters && obstacleParameters->ObstacleType() == ObstacleType::Movable) {
        obstacleGO->SetParent(nullptr, true);
        // Off its layer it would outlive the level; the generator clears it with the level.
        if (levelControllerSingleton) {
            if (const auto& generator = levelControllerSingleton->GetLevelGenerator()) {
                generator->AdoptDetachedItem(obstacleGO);
            }
        }
    }
}

void BaseObstacle::RemoveItem() {
    if (obstacleGO) GetWorld().Destroy(*obstacleGO);
}

float BaseObstacle::Damage() const {
    return obstacleParameters ? obstacleParameters->Damage() : 0.0f;
}

}  // namespace ninefold
