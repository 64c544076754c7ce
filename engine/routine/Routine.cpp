#include "engine/routine/Routine.h"

#include "engine/routine/RoutineScheduler.h"

namespace nf {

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

void Routine::promise_type::unhandled_exception() {
    if (state) state->scheduler->ReportFailure(*state);
}

co::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    auto& promise = child.promise();
    promise.state = parent.promise().state;
    promise.continuation = parent;
    return child;
}

void RoutineWaitAwaiter::await_suspend(Routine::Handle handle) const noexcept {
    RoutineState* state = handle.promise().state;
    if (state) state->scheduler->Park(*state, handle, kind, seconds);
}

}  // namespace nf
