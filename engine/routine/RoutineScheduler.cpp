/*
 * Keeps coroutines in reusable slots and moves each between running and waiting. Start runs the
 * first segment through Resume; a wait calls Park, which files the routine's handle in a queue,
 * and the phase methods later take it out and resume it. Resume releases the slot once the routine
 * has finished or was told to stop. Queues hold handles rather than pointers, so waits of a
 * released routine simply find nothing.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace nf {

namespace {
constexpr std::uint64_t Pack(std::uint32_t slot, std::uint32_t generation) {
    // The low half is the slot plus one, so slot 0 differs from the empty id: slot 2 in generation
    // 1 gives 0x100000003.
    return (static_cast<std::uint64_t>(generation) << 32) | (static_cast<std::uint64_t>(slot) + 1);
}
}  // namespace

RoutineScheduler::RoutineScheduler(Log& log, const Time& time) : log_(log), time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : slots_) {
        if (state) state->root = Routine();
    }
}

RoutineState* RoutineScheduler::Find(RoutineHandle handle) const {
    if (!handle) return nullptr;
    const auto slot = static_cast<std::uint32_t>(handle.id & 0xffffffffu) - 1;
    const auto generation = static_cast<std::uint32_t>(handle.id >> 32);
    // Release raises the slot's generation, so a handle from an earlier use of the slot fails
    // here.
    if (slot >= slots_.size() || generations_[slot] != generation) return nullptr;
    return slots_[slot].get();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine.Valid()) return {};
    std::uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<RoutineState>());
        generations_.push_back(1);
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        if (!slots_[slot]) slots_[slot] = std::make_unique<RoutineState>();
    }
    // The state lives on the heap, so the pointer stored in the promise stays valid when slots_
    // grows because a running routine starts another.
    RoutineState& state = *slots_[slot];
    // Clears the flags left by the slot's previous routine; Release does not reset them.
    state = RoutineState{};
    state.scheduler = this;
    state.owner = &owner;
    state.handle = RoutineHandle{Pack(slot, generations_[slot])};
    state.root = std::move(routine);
    state.root.handle_.promise().state = &state;
    state.leaf = state.root.handle_;
    owner.routines_.push_back(state.handle);
    ++live_;
    // Copied first, because a routine that ends in its first segment is released inside Resume,
    // which empties state.handle.
    const RoutineHandle handle = state.handle;
    Resume(state);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const RoutineState* state = Find(handle);
    return state && !state->finished && !state->stopRequested;
}

void RoutineScheduler::Resume(RoutineState& state) {
    // While this is set, Stop only marks the routine, so its frames are still there when resume
    // returns.
    state.running = true;
    state.leaf.resume();
    state.running = false;
    if (state.finished || state.stopRequested) Release(state);
}

void RoutineScheduler::Release(RoutineState& state) {
    // Taken out first: tearing the frames down runs destructors of the routine's locals, which may
    // start routines that reuse this very slot.
    Routine frames = std::move(state.root);
    // Searched from the back, where StopAll takes its handles from, so stopping many is linear.
    auto& list = state.owner->routines_;
    const auto it = std::find(list.rbegin(), list.rend(), state.handle);
    // The last handle fills the gap, so the owner's list does not keep its order.
    if (it != list.rend()) {
        *it = list.back();
        list.pop_back();
    }
    const auto slot = static_cast<std::uint32_t>(state.handle.id & 0xffffffffu) - 1;
    // Done before the frames are destroyed, so code run by their destructors already sees the old
    // handle as ended.
    ++generations_[slot];
    freeSlots_.push_back(slot);
    --live_;
    state.owner = nullptr;
    state.handle = {};
    // Destroying the outermost frame destroys the nested ones it is awaiting.
    frames = Routine();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    RoutineState* state = Find(handle);
    if (!state || state->stopRequested) return;
    if (state->running) {
        // A routine cannot be torn down while its own code runs; it ends at its next wait.
        state->stopRequested = true;
        return;
    }
    Release(*state);
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    // A copy, since each Release changes the owner's list.
    const std::vector<RoutineHandle> handles = owner.routines_;
    for (auto it = handles.rbegin(); it != handles.rend(); ++it)
        Stop(*it);
}

void RoutineScheduler::Park(RoutineState& state, co::coroutine_handle<> leaf, RoutineWait kind,
                            double seconds) {
    // With nested routines this is the inner frame that waits, not the root, so the next Resume
    // continues there.
    state.leaf = leaf;
    // Nothing is queued for a stopped routine; Resume releases it as soon as control returns.
    if (state.stopRequested) return;
    const std::uint64_t frame = time_.FrameCount();
    switch (kind) {
        case RoutineWait::GameSeconds:
            // Equal due times are resumed in the order the waits began, by nextOrder_.
            gameWaits_.push({time_.GameTime() + seconds, nextOrder_++, frame, state.handle});
            break;
        case RoutineWait::RealSeconds:
            realWaits_.push({time_.RealTime() + seconds, nextOrder_++, frame, state.handle});
            break;
        case RoutineWait::PhysicsStep:
            physicsWaits_.push_back({state.handle, frame});
            break;
        case RoutineWait::Frame:
            frameWaits_.push_back({state.handle, frame});
            break;
    }
}

void RoutineScheduler::ReportFailure(RoutineState& state) {
    log_.Error("A timed routine of {0} on \"{1}\" failed with an exception and was stopped",
               state.owner ? state.owner->Type().Name() : std::string("?"),
               state.owner ? state.owner->Owner().Name() : std::string("?"));
    // Set even when a nested routine failed, so the whole chain ends: the awaiting parent is not
    // resumed, and Resume releases the root.
    state.stopRequested = true;
}

void RoutineScheduler::ResumeList(std::vector<Pending>& list, bool holdWaitsOfThisFrame) {
    // Routines that wait again while this batch runs are resumed next time, not now.
    resumeBatch_.swap(list);
    const std::uint64_t frame = time_.FrameCount();
    for (const Pending& pending : resumeBatch_) {
        if (holdWaitsOfThisFrame && pending.frame == frame) {
            list.push_back(pending);
        } else if (RoutineState* state = Find(pending.handle)) {
            Resume(*state);
        }
    }
    resumeBatch_.clear();
}

void RoutineScheduler::ResumeDue(TimedQueue& queue, double now) {
    const std::uint64_t frame = time_.FrameCount();
    while (!queue.empty() && queue.top().at <= now + Time::kTolerance) {
        // Copied and popped before resuming, since the routine may push a new wait onto this
        // queue.
        const Timed next = queue.top();
        queue.pop();
        if (next.frame == frame) {
            // Set aside until the loop ends; pushed back at once, it would be on top again and the
            // loop would not finish. A zero-second wait begun in frame 10 is held there and
            // resumed in frame 11.
            heldTimed_.push_back(next);
        } else if (RoutineState* state = Find(next.handle)) {
            Resume(*state);
        }
    }
    for (const Timed& held : heldTimed_)
        queue.push(held);
    heldTimed_.clear();
}

void RoutineScheduler::ResumeAfterPhysicsStep() {
    // No holding back here: a wait begun earlier in this frame may end with a step of the same
    // frame.
    ResumeList(physicsWaits_, false);
}

void RoutineScheduler::ResumeFrame() {
    // A wait that begins during a frame ends at the earliest in the next frame's routine phase,
    // even a wait of zero seconds.
    ResumeDue(gameWaits_, time_.GameTime());
    ResumeDue(realWaits_, time_.RealTime());
    ResumeList(frameWaits_, true);
}

}  // namespace nf
