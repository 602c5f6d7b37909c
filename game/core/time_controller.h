#pragma once
// Owns the game's time scale: eases it to a target along a curve over real
// time, and can schedule the return to full speed (the slow motion of a
// knockout, the pause and the resume). A pause holds: while it stands no
// change of the scale lifts it (a knockout's timed reset, the end of a
// match), only a resume does, or a scale set straight on the clock (the
// menus run at full speed).

#include <cstdint>
#include <optional>

#include "engine/anim/curve.h"
#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

class TimeController : public engine::Component {
public:
  engine::Curve setTimeScaleCurve = engine::Curve::easeInOut();
  bool isChangingTimeScale = false;
  float previousTimeScale = 1;
  float targetTimeScale = 1;
  float changeDuration = 0;                // real seconds
  float timeStartedChangingTimeScale = 0;  // real clock

  void fields(engine::FieldVisitor& v) override { v("setTimeScaleCurve", setTimeScaleCurve); }

  // Both do nothing while the game is paused.
  void ChangeTimeScale(float targetTimeScale, float changeDuration);
  // And back to full speed after `durationUntilReset` seconds of scaled time.
  void ChangeTimeScale(float targetTimeScale, float changeDuration, float durationUntilReset);
  // The same after a hit-stop: time stands still for `hold` seconds of real
  // time, then runs on at its old speed until the game time the hold took is
  // paid back, and follows the change from there. From then on the game clock
  // reads what it would have read without the hold, so the reset, and every
  // step of the physics after it, come at the same moments.
  void ChangeTimeScaleAfterHold(double hold, float targetTimeScale, float changeDuration, float durationUntilReset);
  // Towards 1 along what is left of the last change's schedule.
  void ResetTimeScale();

  // Eases to a stop over `changeDuration` of real time, and holds there.
  void Pause(float changeDuration);
  // Lifts the pause, then ResetTimeScale.
  void Resume();

  // The same at once, straight on the clock, with or without a controller.
  static void PauseNow(engine::World& world);
  static void ResumeNow(engine::World& world);
  static bool IsPaused(engine::World& world);

protected:
  void update() override;

private:
  struct PauseHold {
    bool paused = false;
    engine::Ref<TimeController> easing;  // the controller easing into the pause, if any
  };
  static PauseHold& pauseHold(engine::World& world) { return world.service<PauseHold>(); }

  static void setStraight(engine::World& world, float scale);
  void setScale(float scale);
  // A hit-stop and the game time it owes the schedule.
  struct Hold {
    double started = 0, seconds = 0;  // real clock, real seconds
    std::uint64_t fromFrame = 0;      // the frame it began in, whose time had run already
    std::optional<double> clockAtStart;  // game clock, as the frame's update reads it
    double scheduledClock = 0;        // game time the schedule alone has run since
    float scheduledScale = 1;         // what the schedule alone wrote last
  };
  float afterHold(float scheduled);
  Hold hold_;
  bool owing_ = false;
  float written_ = 1;  // the scale this controller set last, or found when its change began
};

}  // namespace game
