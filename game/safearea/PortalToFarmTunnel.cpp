/*
 * A tap plays the click sound, then leaves starting the farm tunnel to the game manager.
 */
#include "game/safearea/PortalToFarmTunnel.h"

#include "game/core/GameManager.h"
#include "game/presentation/SoundManager.h"

namespace ninefold {

void PortalToFarmTunnel::OnTap() {
    SoundManager::Instance().Click();
    GameManager::Instance().TryStartFarmTunnel();
}

}  // namespace ninefold
