/*
 * Animates the cover's alpha with one routine at a time: each start cancels the running fade,
 * activates the object and begins the new one. The fade to black ends with the cover still up,
 * whereas the fade back finishes by calling `StopBlackout`.
 */
#include "game/core/BlackoutView.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace ninefold {

namespace {
// A fade of no length has no speed: it is done in its first step.
float SpeedFor(float seconds) {
    return seconds > 0 ? 1 / seconds : 0;
}
}  // namespace

void BlackoutView::OnCreate() {
    // Speeds are worked out once, so changing the times after creation has no effect on later
    // fades.
    blockSpeed = SpeedFor(blockTime);
    unblockSpeed = SpeedFor(unblockTime);
}

void BlackoutView::StartBlackout() {
    Start(true, &BlackoutView::FadeToBlack);
}

void BlackoutView::StartBackBlackout() {
    Start(false, &BlackoutView::FadeBack);
}

void BlackoutView::StopBlackout() {
    if (cover) cover->raycastTarget = false;
    Owner().SetActive(false);
    StopRoutine(blockoutRoutine);
}

void BlackoutView::Start(bool catchTaps, nf::Routine (BlackoutView::*fade)()) {
    if (cover) cover->raycastTarget = catchTaps;
    StopAllRoutines();
    Owner().SetActive(true);
    blockoutRoutine = StartRoutine((this->*fade)());
}

nf::Routine BlackoutView::FadeToBlack() {
    float alpha = 0;
    SetCoverAlpha(alpha);
    while (true) {
        // At 0.5 seconds the speed is 2, so a frame of 0.1 seconds adds 0.2.
        alpha = blockSpeed > 0 ? alpha + blockSpeed * GetWorld().GetTime().DeltaTime() : 1;
        SetCoverAlpha(std::min(alpha, 1.0f));
        if (alpha >= 1) co_return;
        co_await nf::NextFrame();
    }
}

nf::Routine BlackoutView::FadeBack() {
    float alpha = 1;
    SetCoverAlpha(alpha);
    while (true) {
        alpha = unblockSpeed > 0 ? alpha - unblockSpeed * GetWorld().GetTime().DeltaTime() : -1;
        SetCoverAlpha(std::max(alpha, 0.0f));
        // The test is strict, so landing exactly on 0 takes one more step; that is why a fade of
        // no length uses -1.
        if (alpha < 0) {
            StopBlackout();
            co_return;
        }
        co_await nf::NextFrame();
    }
}

void BlackoutView::SetCoverAlpha(float alpha) {
    if (cover) cover->color.a = alpha;
}

}  // namespace ninefold
