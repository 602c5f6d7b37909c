#include "game/fighter/movement_joint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace game {

float MovementJoint2::SignedAngle(engine::Vec2 a, engine::Vec2 b) {
  const float root = std::sqrt(engine::Vec2::dot(a, a) * engine::Vec2::dot(b, b));
  if (root < 1e-15f) return 0;
  const float angle = std::acos(std::clamp(engine::Vec2::dot(a, b) / root, -1.0f, 1.0f)) * engine::RadToDeg;
  return a.x * b.y - a.y * b.x >= 0 ? angle : -angle;
}

float MovementJoint2::TorqueFor(float angle) const {
  float torque = force * angle * (std::min(std::abs(angle), angleThreshold) / angleThreshold);
  // Two different bounds: the upper one is maxTorque, the lower one -maxForce.
  if (torque > maxTorque) torque = maxTorque;
  if (torque < -maxForce) torque = -maxForce;
  return torque;
}

void MovementJoint2::awake() { rigidbody = getComponent<engine::Rigidbody>(); }

void MovementJoint2::fixedUpdate() {
  if (!target || !rigidbody) return;
  // Only ever set from a Rigidbody: the reference's checked cast is not needed every step.
  auto& body = static_cast<engine::Rigidbody&>(*rigidbody.object());
  body.addTorque(TorqueFor(SignedAngle(transform().up(), target->up())));
}

}  // namespace game
