#include "game/level/LevelEndTeleportTrigger.h"

#include "engine/core/World.h"
#include "game/player/PlayerController.h"
#include "game/presentation/SoundManager.h"
#include "game/safearea/ElevatePlayer.h"

namespace ninefold {

void LevelEndTeleportTrigger::OnTriggerEnter(nf::SceneObject& other) {
    if (other.Tag() != "Player") return;
    const nf::Ref<PlayerController> playerController = other.GetComponent<PlayerController>();
    other.AddComponent<ElevatePlayer>()->ElevatePlayerToSafeArea(playerController);
    SoundManager::Instance().SetWin();
    // Once touched the trigger is spent; it lingers inactive so the lift it starts outlives it.
    Owner().SetActive(false);
    GetWorld().Destroy(Owner(), 10.0f);
}

}  // namespace ninefold
