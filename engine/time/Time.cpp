/*
 * Advances the real and the scaled clock by a frame and cuts game time into fixed steps, carrying
 * the remainder over to the next frame.
 */
#include "engine/time/Time.h"

namespace nf {

int Time::BeginFrame(float frameSeconds) {
    // Written as a negation so that NaN becomes 0 too.
    if (!(frameSeconds > 0)) frameSeconds = 0;
    unscaledDeltaTime_ = frameSeconds;
    deltaTime_ = frameSeconds * timeScale_;
    realTime_ += frameSeconds;
    gameTime_ += deltaTime_;
    accumulator_ += deltaTime_;
    ++frameCount_;
    int steps = 0;
    while (accumulator_ + kTolerance >= kFixedDeltaTime) {
        accumulator_ -= kFixedDeltaTime;
        ++steps;
    }
    if (accumulator_ < 0) accumulator_ = 0;
    return steps;
}

void Time::BeginPhysicsStep() {
    inPhysicsStep_ = true;
    ++physicsStepCount_;
}

}  // namespace nf
