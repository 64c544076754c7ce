/*
 * Compares heights each frame and, once the player is level with this object or above it, ends the
 * power-up form and latches itself off.
 */
#include "game/player/PlayerChecker.h"

#include "engine/core/World.h"
#include "game/player/PlayerController.h"

namespace ninefold {

void PlayerChecker::OnEnable() {
    player = GetWorld().FindWithTag("Player");
}

void PlayerChecker::OnFrame() {
    if (oneTime || !player) return;
    if (player->GetTransform().Position().y < GetTransform().Position().y) return;
    if (auto controller = player->GetComponent<PlayerController>()) {
        controller->ReternPlayerAfterPowerUps();
    }
    oneTime = true;
}

}  // namespace ninefold
