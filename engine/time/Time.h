#pragma once

#include <cstdint>

namespace nf {

/// The world's clocks: game time follows the time scale, real time does not.
class Time {
public:
    /// Length of one physics step in seconds of game time.
    static constexpr float kFixedDeltaTime = 0.02f;
    /// Slack when comparing accumulated clocks, so fifty steps of 0.02 s reach one second.
    static constexpr double kTolerance = 1e-6;

    /// Seconds of game time since the world began.
    double GameTime() const { return gameTime_; }
    /// Seconds of real time since the world began, unaffected by the time scale.
    double RealTime() const { return realTime_; }
    /// Game seconds this frame covers, or the fixed step while a physics step runs.
    float DeltaTime() const { return inPhysicsStep_ ? kFixedDeltaTime : deltaTime_; }
    /// Real seconds this frame covers.
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Length of one physics step.
    float FixedDeltaTime() const { return kFixedDeltaTime; }
    /// How fast game time runs against real time; 0 freezes it.
    float TimeScale() const { return timeScale_; }
    /// Sets the time scale; negative values count as 0.
    void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }
    /// Frames begun since the world began.
    std::uint64_t FrameCount() const { return frameCount_; }
    /// Physics steps run since the world began.
    std::uint64_t PhysicsStepCount() const { return physicsStepCount_; }
    /// True while physics steps and their callbacks run.
    bool InPhysicsStep() const { return inPhysicsStep_; }

    /// Starts a frame of the given real length; returns how many physics steps it holds.
    int BeginFrame(float frameSeconds);
    /// Marks the start and end of one physics step.
    void BeginPhysicsStep();
    void EndPhysicsStep() { inPhysicsStep_ = false; }

private:
    double gameTime_ = 0;
    double realTime_ = 0;
    double accumulator_ = 0;  // game time not yet covered by physics steps
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    std::uint64_t frameCount_ = 0;
    std::uint64_t physicsStepCount_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace nf
