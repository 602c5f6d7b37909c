#include "game/core/time_controller.h"

#include <algorithm>

namespace game {

namespace {
constexpr double HoldEpsilon = 1e-9;  // frames that add up to the hold's end end it
}  // namespace

void TimeController::ChangeTimeScale(float target, float duration) {
  if (IsPaused(world())) return;
  isChangingTimeScale = true;
  targetTimeScale = target;
  changeDuration = duration;
  previousTimeScale = world().time().timeScale();
  timeStartedChangingTimeScale = static_cast<float>(world().time().unscaledTime());
  hold_ = late_ = 0;
  written_ = previousTimeScale;  // a scale set straight before the first step is seen too
}

void TimeController::ChangeTimeScale(float target, float duration, float durationUntilReset) {
  if (IsPaused(world())) return;
  ChangeTimeScale(target, duration);
  invoke("ResetTimeScale", durationUntilReset);
}

void TimeController::ChangeTimeScaleAfterHold(double hold, float target, float duration, float durationUntilReset) {
  if (IsPaused(world())) return;
  ChangeTimeScale(target, duration, durationUntilReset);
  // Held at 0 the clock loses `previous × hold`; running on at `previous` for
  // `payBack` more and easing late by both, it ends `previous × payBack −
  // target × (hold + payBack)` off the schedule without a hold: zero.
  const double previous = previousTimeScale;
  const double payBack = previous > target ? target * hold / (previous - target) : 0;
  holdStarted_ = world().time().unscaledTime();
  hold_ = hold;
  late_ = hold + payBack;
}

void TimeController::ResetTimeScale() {
  if (IsPaused(world())) return;
  hold_ = 0;  // full speed along what is left of the schedule, held or not
  isChangingTimeScale = true;
  targetTimeScale = 1;
  previousTimeScale = world().time().timeScale();
  written_ = previousTimeScale;
}

void TimeController::Pause(float duration) {
  PauseHold& hold = pauseHold(world());
  hold.paused = false;
  ChangeTimeScale(0, duration);
  hold = {true, this};
}

void TimeController::Resume() {
  pauseHold(world()).paused = false;
  ResetTimeScale();
}

void TimeController::PauseNow(engine::World& world) {
  setStraight(world, 0);
  pauseHold(world) = {true, nullptr};
}

void TimeController::ResumeNow(engine::World& world) {
  pauseHold(world).paused = false;
  setStraight(world, 1);
}

// A change in flight gives way, even one asked for in this very frame.
void TimeController::setStraight(engine::World& world, float scale) {
  world.time().setTimeScale(scale);
  for (TimeController* controller : world.findObjectsOfType<TimeController>(true)) {
    controller->isChangingTimeScale = false;
  }
}

bool TimeController::IsPaused(engine::World& world) {
  PauseHold& hold = pauseHold(world);
  if (!hold.paused) return false;
  const TimeController* easing = hold.easing.get();
  if (world.time().timeScale() == 0 || (easing && easing->isChangingTimeScale && easing->targetTimeScale == 0)) {
    return true;
  }
  hold.paused = false;  // someone set the clock running again
  return false;
}

void TimeController::setScale(float scale) {
  world().time().setTimeScale(scale);
  written_ = world().time().timeScale();
}

void TimeController::update() {
  if (!isChangingTimeScale) return;
  // A scale set straight on the clock meanwhile holds; the change gives way.
  if (world().time().timeScale() != written_) {
    isChangingTimeScale = false;
    return;
  }
  const double real = world().time().unscaledTime();
  if (real - holdStarted_ + HoldEpsilon < hold_) {
    setScale(0);
    return;
  }
  // Late by the hold and its pay-back; until then the curve stands at its start.
  const float now = static_cast<float>(real - late_);
  // No length (a reset before any change, or a change of 0 s) lands at once.
  const float t = changeDuration > 0 ? (now - timeStartedChangingTimeScale) / changeDuration : 1;
  const float a = std::clamp(setTimeScaleCurve.evaluate(t), 0.0f, 1.0f);
  setScale(previousTimeScale + (targetTimeScale - previousTimeScale) * a);
  if (t >= 1) isChangingTimeScale = false;
}

}  // namespace game
