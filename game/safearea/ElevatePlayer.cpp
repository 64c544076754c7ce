/*
 * Runs the timed move from a tunnel to the safe area. ElevatePlayerToSafeArea prepares the
 * character, then starts the routine and the blackout. The routine waits out the lift, stops it,
 * moves the character, waits briefly, starts the fade back and destroys this behaviour.
 */
#include "game/safearea/ElevatePlayer.h"

#include <exception>

#include "engine/core/World.h"
#include "game/core/BlackoutView.h"
#include "game/core/GameManager.h"
#include "game/core/StateMachine.h"
#include "game/player/PlayerController.h"

namespace ninefold {

namespace {
nf::Ref<BlackoutView> Blackout(nf::World& world) {
    const nf::Ref<UIRoot> ui = StateMachine::Instance().UI();
    nf::Ref<BlackoutView> blackout = ui ? ui->BlackoutView() : nullptr;
    if (!blackout) world.GetLog().Error("The lift finds no blackout view to cover the move");
    return blackout;
}
}  // namespace

void ElevatePlayer::ElevatePlayerToSafeArea(const nf::Ref<PlayerController>& playerController) {
    // A second call stops the running routine first, so the five seconds start over and the move
    // is not made twice.
    StopRoutine(elevatePlayerRoutine);
    elevatePlayerRoutine = {};
    playerController_ = playerController;
    if (playerController) {
        playerController->ResetPlayerController();
        playerController->ReternPlayerAfterPowerUps();
        playerController->ElevateDuringTime(kLiftSeconds);
    }
    elevatePlayerRoutine = StartRoutine(ElevatePlayerRoutine(kLiftSeconds));
    if (auto blackout = Blackout(GetWorld())) blackout->StartBlackout();
}

void ElevatePlayer::MoveToSafeArea() {
    GameManager::Instance().PlayerTPtoSafeArea(true, false);
}

nf::Routine ElevatePlayer::ElevatePlayerRoutine(float time) {
    co_await nf::WaitSeconds(time);
    // The character has arrived: its own lift must not reset it after the move.
    if (playerController_) playerController_->StopElevate();
    // A std::exception from the move is logged and goes no further, so the settle wait, the fade
    // back and the Destroy below still run, about 5.5 seconds after the start.
    try {
        MoveToSafeArea();
    } catch (const std::exception& error) {
        // The screen must clear whatever went wrong behind it.
        GetWorld().GetLog().Error("!!!!! EXCEPTION - {0}", error.what());
    }
    co_await nf::WaitSeconds(kSettleSeconds);
    if (auto blackout = Blackout(GetWorld())) blackout->StartBackBlackout();
    GetWorld().Destroy(*this);
}

}  // namespace ninefold
