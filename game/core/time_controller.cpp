#include "game/core/time_controller.h"

#include <algorithm>

#include "engine/core/world.h"

namespace game {

void TimeController::ChangeTimeScale(float target, float duration) {
  isChangingTimeScale = true;
  targetTimeScale = target;
  changeDuration = duration;
  previousTimeScale = world().time().timeScale();
  timeStartedChangingTimeScale = static_cast<float>(world().time().unscaledTime());
  written_ = -1;
}

void TimeController::ChangeTimeScale(float target, float duration, float durationUntilReset) {
  ChangeTimeScale(target, duration);
  invoke("ResetTimeScale", durationUntilReset);
}

void TimeController::ResetTimeScale() {
  isChangingTimeScale = true;
  targetTimeScale = 1;
  previousTimeScale = world().time().timeScale();
  written_ = -1;
}

void TimeController::setScale(float scale) {
  world().time().setTimeScale(scale);
  written_ = world().time().timeScale();
}

void TimeController::update() {
  if (!isChangingTimeScale) return;
  // A scale set straight on the clock meanwhile (a pause) holds; the change gives way.
  if (written_ >= 0 && world().time().timeScale() != written_) {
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
