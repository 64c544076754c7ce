#pragma once

#include <cstdint>
#include <memory>
#include <queue>
#include <vector>

#include "engine/routine/Routine.h"

namespace nf {

class Behaviour;
class Log;
class Time;

/// One running routine: the chain of coroutine frames it consists of and what it waits for.
struct RoutineState {
    RoutineScheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;   // the owner stops its routines before it goes away
    Routine root;                 // owns the outermost frame, and through it the nested ones
    co::coroutine_handle<> leaf;  // the innermost suspended frame, resumed next
    RoutineHandle handle;
    bool running = false;        // inside a resume right now
    bool finished = false;       // the outermost frame returned
    bool stopRequested = false;  // stopped while running: ends at its next suspension
};

/// Runs the world's timed routines: starts them, keeps them waiting and resumes them at the
/// physics-step and frame phases of the loop.
class RoutineScheduler {
public:
    RoutineScheduler(Log& log, const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts a routine for `owner` and runs its first segment; returns an empty handle when the
    /// routine ended within that segment or was empty.
    RoutineHandle Start(Behaviour& owner, Routine routine);
    /// Stops one routine; a routine that is running stops at its next wait.
    void Stop(RoutineHandle handle);
    /// Stops every routine of `owner`.
    void StopAll(const Behaviour& owner);
    /// True while the routine has not ended or been stopped.
    bool IsRunning(RoutineHandle handle) const;
    /// Number of routines that have not ended.
    int Count() const { return live_; }

    /// Resumes the routines waiting for the physics step that just ran.
    void ResumeAfterPhysicsStep();
    /// Resumes routines whose game or real wait is over and those waiting for this frame.
    void ResumeFrame();

    /// Called by a suspending routine: parks it until its condition holds.
    void Park(RoutineState& state, co::coroutine_handle<> leaf, RoutineWait kind, double seconds);
    /// Called when a routine fails with an exception.
    void ReportFailure(RoutineState& state);

private:
    struct Timed {
        double at;
        std::uint64_t order;
        std::uint64_t frame;  // the frame the wait began in
        RoutineHandle handle;
        bool operator>(const Timed& other) const {
            return at != other.at ? at > other.at : order > other.order;
        }
    };
    using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>>;
    struct Pending {
        RoutineHandle handle;
        std::uint64_t frame;  // the frame the wait began in
    };

    RoutineState* Find(RoutineHandle handle) const;
    void Resume(RoutineState& state);
    void Release(RoutineState& state);
    void ResumeDue(TimedQueue& queue, double now);
    void ResumeList(std::vector<Pending>& list, bool holdWaitsOfThisFrame);

    Log& log_;
    const Time& time_;
    std::vector<std::unique_ptr<RoutineState>> slots_;
    std::vector<std::uint32_t> generations_;
    std::vector<std::uint32_t> freeSlots_;
    TimedQueue gameWaits_;
    TimedQueue realWaits_;
    std::vector<Pending> physicsWaits_;
    std::vector<Pending> frameWaits_;
    std::vector<Pending> resumeBatch_;
    std::vector<Timed> heldTimed_;
    std::uint64_t nextOrder_ = 0;
    int live_ = 0;
};

}  // namespace nf
