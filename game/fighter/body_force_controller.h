#pragma once
// The scene's scheduler of timed pushes: each entry pushes one body with a
// force shaped by a curve over a window that opens after a delay, all on the
// scaled game clock, one physics step at a time.

#include <vector>

#include "engine/anim/curve.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"

namespace game {

struct BodyForceControllerEntry {
  engine::Ref<engine::Rigidbody> rb;
  engine::Vec2 force;  // at full strength, world axes, not pre-multiplied by the step
  float duration = 0;  // seconds of the window
  float startTime = 0;  // scaled game clock when scheduled
  float delay = 0;     // seconds before the window opens
  engine::Curve curve;  // strength over the window's normalised time
};

class BodyForceController : public engine::Component {
public:
  std::vector<BodyForceControllerEntry> entries;

  // A missing curve acts as a constant 1.
  void AddForceOverTime(engine::Rigidbody& body, engine::Vec2 force, float duration, const engine::Curve* curve,
                        float delay);
  // Drops every entry of the body, started or not.
  void CancelAddForceOverTime(const engine::Rigidbody& body);

protected:
  void fixedUpdate() override;
};

}  // namespace game
