/*
 * A tap plays the click sound, then hands portalToCircle to the game manager.
 */
#include "game/safearea/Portal.h"

#include "game/core/GameManager.h"
#include "game/presentation/SoundManager.h"

namespace ninefold {

void Portal::OnTap() {
    SoundManager::Instance().Click();
    GameManager::Instance().ChangeSaveAreaTo(portalToCircle);
}

}  // namespace ninefold
