#include "engine/routine/Routine.h"

#include "engine/routine/RoutineScheduler.h"

namespace nf {

void Routine::promise_type::unhandled_exception() {
    if (state) state->scheduler->ReportFailure(*state);
}

// Handing the next frame back from await_suspend is a tail call the web toolchain cannot make
// (WebAssembly there has no tail calls), so that build resumes it from here instead: one more
// native frame per nesting level, the same order of events.
#ifdef __EMSCRIPTEN__
void Routine::promise_type::FinalAwaiter::await_suspend(
    co::coroutine_handle<promise_type> h) noexcept {
    auto& promise = h.promise();
    // A stopped or failed routine goes no further: the parent is torn down, not resumed.
    if (promise.continuation && !(promise.state && promise.state->stopRequested)) {
        // Ended within its first resume: the awaiter lets the parent run on by itself.
        if (promise.startingInline) return;
        // The parent may destroy this frame as it goes on, so nothing here is touched after.
        promise.continuation.resume();
        return;
    }
    // The outermost frame ended: the scheduler sees `finished` when the resume returns.
    if (promise.state) promise.state->finished = true;
}

bool Routine::Awaiter::await_suspend(Handle parent) noexcept {
    auto& promise = child.promise();
    promise.state = parent.promise().state;
    promise.continuation = parent;
    promise.startingInline = true;
    child.resume();
    promise.startingInline = false;
    if (!child.done()) return true;
    // A child stopped on the spot leaves the parent suspended for the scheduler to tear down.
    return promise.state && promise.state->stopRequested;
}
#else
co::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    co::coroutine_handle<promise_type> h) noexcept {
    auto& promise = h.promise();
    // A stopped or failed routine goes no further: the parent is torn down, not resumed.
    if (promise.continuation && !(promise.state && promise.state->stopRequested)) {
        return promise.continuation;
    }
    // The outermost frame ended: the scheduler sees `finished` when the resume returns.
    if (promise.state) promise.state->finished = true;
    return co::noop_coroutine();
}

co::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    auto& promise = child.promise();
    promise.state = parent.promise().state;
    promise.continuation = parent;
    return child;
}
#endif

void RoutineWaitAwaiter::await_suspend(Routine::Handle handle) const noexcept {
    RoutineState* state = handle.promise().state;
    if (state) state->scheduler->Park(*state, handle, kind, seconds);
}

}  // namespace nf
