#include "game/fighter/body_extensions.h"

#include "engine/core/time.h"

namespace game::BodyExtensions {

namespace {

engine::Vec2 clampLength(engine::Vec2 f, float maxLength) {
  const float length = f.length();
  if (length <= maxLength) return f;
  return length > 1e-5f ? f * (maxLength / length) : engine::Vec2{};
}

}  // namespace

void AccelerateTo(engine::Rigidbody& body, engine::Vec2 targetVelocity, float maxAcceleration, float speed) {
  const float step = static_cast<float>(engine::Time::FixedStep);
  const engine::Vec2 f = (targetVelocity - body.velocity()) * speed / (step * body.mass());
  body.addForce(clampLength(f, maxAcceleration));
}

void AccelerateToAtPosition(engine::Rigidbody& body, engine::Vec2 targetVelocity, float maxAcceleration,
                            engine::Vec2 position) {
  const float step = static_cast<float>(engine::Time::FixedStep);
  const engine::Vec2 f = (targetVelocity - body.velocity()) / (step * body.mass());
  body.addForceAtPosition(clampLength(f, maxAcceleration), position);
}

}  // namespace game::BodyExtensions
