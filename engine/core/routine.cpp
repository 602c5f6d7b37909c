/*
 * Moves control between nested routines and records what a suspended one waits for. A chain of
 * awaiting routines shares one RoutineState, whose current names the innermost frame to resume.
 */
#include "engine/core/routine.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    // Back to the routine that awaited this one.
    if (p.state) p.state->current = p.continuation;
    return p.continuation;
  }
  if (p.state) p.state->finished = true;
  // The outermost routine has nobody to continue, so control returns to whoever resumed it.
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
  // The awaited routine inherits the state, so its own waits reach the same scheduler entry.
  handle_.promise().state = caller.promise().state;
  handle_.promise().continuation = caller;
  if (handle_.promise().state) handle_.promise().state->current = handle_;
  return handle_;
}

void Routine::await_resume() {
  // A stored exception resurfaces in the awaiting routine, climbing one level per co_await unless
  // caught.
  if (handle_ && handle_.promise().failure) std::rethrow_exception(handle_.promise().failure);
}

namespace {

// `clockNow` picks the clock a wait runs on.
void beginWait(Routine::Handle h, WaitKind kind, double seconds, double RoutineClock::*clockNow) {
  RoutineState* state = h.promise().state;
  if (!state) return;
  state->current = h;
  state->wait = kind;
  // With the clock at 10, a 2 second wait ends at 12; NextFrame has no clock and relies on
  // notBeforeFrame.
  state->until = clockNow ? state->clock->*clockNow + seconds : 0;
  state->notBeforeFrame = state->clock->frame + 1;
}

}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  beginWait(h, WaitKind::ScaledSeconds, seconds, &RoutineClock::scaledNow);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
  beginWait(h, WaitKind::RealSeconds, seconds, &RoutineClock::realNow);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  beginWait(h, WaitKind::NextFrame, 0, nullptr);
}

}  // namespace engine
