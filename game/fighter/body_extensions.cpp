/*
 * Turns the gap between a body's velocity and a wanted one into a force of limited length, applied
 * to the body as a whole or at a point.
 */
#include "game/fighter/body_extensions.h"

#include "engine/core/time.h"

namespace game::BodyExtensions {

void AccelerateTo(engine::Rigidbody& body, engine::Vec2 targetVelocity, float maxAcceleration, float speed) {
  const float step = static_cast<float>(engine::Time::FixedStep);
  // For a gap of 2, speed 1, a step of 0.02 and mass 2, f is 50; a maxAcceleration of 30 shortens
  // it to 30 and keeps its direction.
  const engine::Vec2 f = (targetVelocity - body.velocity()) * speed / (step * body.mass());
  body.addForce(engine::clampLength(f, maxAcceleration));
}

void AccelerateToAtPosition(engine::Rigidbody& body, engine::Vec2 targetVelocity, float maxAcceleration,
                            engine::Vec2 position) {
  const float step = static_cast<float>(engine::Time::FixedStep);
  const engine::Vec2 f = (targetVelocity - body.velocity()) / (step * body.mass());
  body.addForceAtPosition(engine::clampLength(f, maxAcceleration), position);
}

}  // namespace game::BodyExtensions
