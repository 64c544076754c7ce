#include "game/level/BaseLevelItem.h"

#include "engine/core/World.h"
#include "game/level/LevelControllerSingleton.h"

namespace ninefold {

void BaseLevelItem::OnCreate() {
    if (!levelControllerSingleton) {
        levelControllerSingleton =
            nf::Ref<LevelControllerSingleton>(&LevelControllerSingleton::Instance());
    }
    if (spawnAccordingToChance) {
        Owner().SetActive(levelControllerSingleton->ShowLevelItemObject(itemType));
    }
}

void BaseLevelItem::RemoveItem() {
    if (particleAnimation) particleAnimation->SetActive(true);
    GetWorld().Destroy(Owner(), 0.8f);
}

}  // namespace ninefold
