#include "game/core/time_controller.h"

#include <algorithm>

namespace game {

void TimeController::ChangeTimeScale(float target, float duration) {
  if (IsPaused(world())) return;
  isChangingTimeScale = true;
  targetTimeScale = target;
  changeDuration = duration;
  previousTimeScale = world().time().timeScale();
  timeStartedChangingTimeScale = static_cast<float>(world().time().unscaledTime());
  written_ = -1;
}

void TimeController::ChangeTimeScale(float target, float duration, float durationUntilReset) {
  if (IsPaused(world())) return;
  ChangeTimeScale(target, duration);
  invoke("ResetTimeScale", durationUntilReset);
}

void TimeController::ResetTimeScale() {
  if (IsPaused(world())) return;
  isChangingTimeScale = true;
  targetTimeScale = 1;
  previousTimeScale = world().time().timeScale();
  written_ = -1;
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
  world.time().setTimeScale(0);
  pauseHold(world) = {true, nullptr};
}

void TimeController::ResumeNow(engine::World& world) {
  pauseHold(world).paused = false;
  world.time().setTimeScale(1);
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
  // A pause that is not this change, or a scale set straight on the clock meanwhile, holds; the change gives way.
  const bool pausedByOther = IsPaused(world()) && pauseHold(world()).easing.get() != this;
  if (pausedByOther || (written_ >= 0 && world().time().timeScale() != written_)) {
    isChangingTimeScale = false;
    return;
  }
  const float now = static_cast<float>(world().time().unscaledTime());
  // No length (a reset before any change, or a change of 0 s) lands at once.
  const float t = changeDuration > 0 ? (now - timeStartedChangingTimeScale) / changeDuration : 1;
  const float a = std::clamp(setTimeScaleCurve.evaluate(t), 0.0f, 1.0f);
  setScale(previousTimeScale + (targetTimeScale - previousTimeScale) * a);
  if (t >= 1) isChangingTimeScale = false;
}

}  // namespace game
