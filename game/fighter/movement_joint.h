#pragma once
// A limb's drive: turns the limb towards the orientation of its animated
// bone with a torque that grows with the square of small deviations.

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace game {

class MovementJoint2 : public engine::Component {
public:
  float maxTorque = 5;        // upper bound of one step's torque
  float angleThreshold = 20;  // degrees up to which the drive grows with the angle squared
  float force = 70;           // gain
  float maxForce = 100;       // its negation is the lower bound of one step's torque
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Rigidbody> rigidbody;

  void fields(engine::FieldVisitor& v) override {
    v("maxTorque", maxTorque)("angleThreshold", angleThreshold)("force", force)("maxForce", maxForce)(
        "target", target);
  }

  // Signed angle in degrees from a to b (counter-clockwise positive).
  static float SignedAngle(engine::Vec2 a, engine::Vec2 b);
  // The torque for a deviation of `angle` degrees.
  float TorqueFor(float angle) const;

protected:
  void awake() override;
  void fixedUpdate() override;
};

}  // namespace game
