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
  written_ = previousTimeScale;  // a scale set straight before the first step is seen too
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
  const float now = static_cast<float>(world().time().unscaledTime());
  // No length (a reset before any change, or a change of 0 s) lands at once.
  const float t = changeDuration > 0 ? (now - timeStartedChangingTimeScale) / changeDuration : 1;
  const float a = std::clamp(setTimeScaleCurve.evaluate(t), 0.0f, 1.0f);
  setScale(previousTimeScale + (targetTimeScale - previousTimeScale) * a);
  if (t >= 1) isChangingTimeScale = false;
}

}  // namespace game
