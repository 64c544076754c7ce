#pragma once

#include <cstdint>
#include <utility>

#include "engine/routine/Coroutine.h"

namespace nf {

class RoutineScheduler;
struct RoutineState;

/// Names a running routine so it can be stopped; a default handle names none.
struct RoutineHandle {
    std::uint64_t id = 0;  ///< slot and generation; 0 for none
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

/// A timed routine: a coroutine that waits with `co_await WaitSeconds(..)`, `WaitRealSeconds(..)`,
/// `NextPhysicsStep()`, `NextFrame()` or another routine. Made suspended; a behaviour starts it.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;        // the running routine this frame belongs to
        co::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
#ifdef __EMSCRIPTEN__
        bool startingInline = false;  // still inside the first resume its awaiter gave it
#endif

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept {
            return {};
        }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
#ifdef __EMSCRIPTEN__
            void await_suspend(co::coroutine_handle<promise_type> h) noexcept;
#else
            co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> h) noexcept;
#endif
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept {
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        Reset();
    }

    /// True when this holds a coroutine.
    bool Valid() const {
        return static_cast<bool>(handle_);
    }

    /// Awaiting a routine runs it inside the awaiting one and resumes when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
#ifdef __EMSCRIPTEN__
        bool await_suspend(Handle parent) noexcept;
#else
        co::coroutine_handle<> await_suspend(Handle parent) noexcept;
#endif
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && noexcept {
        return Awaiter{handle_};
    }

private:
    friend class RoutineScheduler;
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// What a suspended routine waits for.
enum class RoutineWait { GameSeconds, RealSeconds, PhysicsStep, Frame };

/// Suspends the awaiting routine until its condition holds.
struct RoutineWaitAwaiter {
    RoutineWait kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits that many seconds of game time (frozen while the time scale is 0).
inline RoutineWaitAwaiter WaitSeconds(double seconds) {
    return {RoutineWait::GameSeconds, seconds};
}
/// Waits that many seconds of real time (runs on while the game is paused).
inline RoutineWaitAwaiter WaitRealSeconds(double seconds) {
    return {RoutineWait::RealSeconds, seconds};
}
/// Waits until just after the next physics step.
inline RoutineWaitAwaiter NextPhysicsStep() {
    return {RoutineWait::PhysicsStep, 0};
}
/// Waits until the next frame's routine phase.
inline RoutineWaitAwaiter NextFrame() {
    return {RoutineWait::Frame, 0};
}

}  // namespace nf
