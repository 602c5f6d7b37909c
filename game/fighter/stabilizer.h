#pragma once
// Drag that follows a body's speed: more drag at once when it speeds up,
// less (down to a floor) when it slows down, sampled every 0.3 s.

#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"

namespace game {

class Stabilizer : public engine::Component {
public:
  static constexpr float sampleRate = 0.3f;

  float baseDrag = 2;
  float strength = 0.8f;
  engine::Ref<engine::Rigidbody> rb;
  float timer = sampleRate;
  float lastMagnitude = 0;

  void fields(engine::FieldVisitor& v) override { v("baseDrag", baseDrag)("strength", strength); }

  void UpdateDrag();

protected:
  void awake() override;
  void update() override;
};

}  // namespace game
