#include "game/core/time_controller.h"

#include <algorithm>
#include <optional>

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
  owing_ = false;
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
  if (hold <= 0) return;
  const engine::Time& time = world().time();
  // The game clock is read at this frame's update: in a physics step it reads the step's time.
  hold_ = {time.unscaledTime(), hold, time.frameCount(), std::nullopt, 0, previousTimeScale};
  owing_ = true;
}

void TimeController::ResetTimeScale() {
  if (IsPaused(world())) return;
  owing_ = false;  // full speed along what is left of the schedule, what was held forgiven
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
    owing_ = false;
    return;
  }
  const float now = static_cast<float>(world().time().unscaledTime());
  // No length (a reset before any change, or a change of 0 s) lands at once.
  const float t = changeDuration > 0 ? (now - timeStartedChangingTimeScale) / changeDuration : 1;
  const float a = std::clamp(setTimeScaleCurve.evaluate(t), 0.0f, 1.0f);
  const float scheduled = previousTimeScale + (targetTimeScale - previousTimeScale) * a;
  if (owing_) {
    setScale(afterHold(scheduled));
    return;
  }
  setScale(scheduled);
  if (t >= 1) isChangingTimeScale = false;
}

// Behind a hit-stop the clock follows the schedule's own clock, kept aside
// frame by frame: still while the hold lasts, then as fast as before the
// blow until it has caught up, the last frame of it at the speed that lands
// it there (this frame's length taken for the next one's), then the schedule.
float TimeController::afterHold(float scheduled) {
  const engine::Time& time = world().time();
  const double frame = std::min(time.unscaledDeltaTime(), engine::Time::MaxFrameDelta);
  const bool laterFrame = time.frameCount() > hold_.fromFrame;
  // Asked after this controller's update, the frame since ran as before the blow.
  if (!hold_.clockAtStart) hold_.clockAtStart = time.time() - (laterFrame ? frame * hold_.scheduledScale : 0);
  if (laterFrame) hold_.scheduledClock += frame * hold_.scheduledScale;
  hold_.scheduledScale = scheduled;
  if (time.unscaledTime() - hold_.started + HoldEpsilon < hold_.seconds) return 0;
  const double behind = hold_.scheduledClock - (time.time() - *hold_.clockAtStart);
  const float fastest = std::max(previousTimeScale, scheduled);
  const double catchUp = frame > 0 ? scheduled + behind / frame : fastest;
  if (catchUp > fastest) return fastest;
  owing_ = false;
  return static_cast<float>(std::max(0.0, catchUp));
}

}  // namespace game
