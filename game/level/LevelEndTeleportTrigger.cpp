#include "game/level/LevelEndTeleportTrigger.h"

#include "engine/core/World.h"
#include "game/presentation/SoundManager.h"

namespace ninefold {

void LevelEndTeleportTrigger::OnTriggerEnter(nf::SceneObject& other) {
    if (other.Tag() != "Player") return;
    if (!eventSystemSo) {
        eventSystemSo = GetWorld().GetAssets().Load<EventSystemSO>(EventSystemSO::kAssetName);
    }
    if (eventSystemSo) {
        eventSystemSo->OnLevelEndReached(other);
    } else {
        GetWorld().GetLog().Error(
            "LevelEndTeleportTrigger on \"{0}\" has no event channel: the character is not lifted",
            Owner().Name());
    }
    SoundManager::Instance().SetWin();
    // Once touched the trigger is spent; it lingers inactive so the lift it starts outlives it.
    Owner().SetActive(false);
    GetWorld().Destroy(Owner(), 10.0f);
}

}  // namespace ninefold
