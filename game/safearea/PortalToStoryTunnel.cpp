/*
 * A tap plays the click sound, then leaves starting the story tunnel to the game manager.
 */
#include "game/safearea/PortalToStoryTunnel.h"

#include "game/core/GameManager.h"
#include "game/presentation/SoundManager.h"

namespace ninefold {

void PortalToStoryTunnel::OnTap() {
    SoundManager::Instance().Click();
    GameManager::Instance().TryStartStoryTunnel();
}

}  // namespace ninefold
