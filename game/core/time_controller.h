#pragma once
// Owns the game's time scale: eases it to a target along a curve over real
// time, and can schedule the return to full speed (the slow motion of a
// knockout, the pause and the resume).

#include "engine/anim/curve.h"
#include "engine/core/component.h"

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

  void ChangeTimeScale(float targetTimeScale, float changeDuration);
  // And back to full speed after `durationUntilReset` seconds of scaled time.
  void ChangeTimeScale(float targetTimeScale, float changeDuration, float durationUntilReset);
  // Towards 1 along what is left of the last change's schedule.
  void ResetTimeScale();

protected:
  void update() override;

private:
  void setScale(float scale);
  float written_ = -1;  // the scale this controller set last; -1: none yet
};

}  // namespace game
