#pragma once
// Accelerations of a body towards a velocity, as continuous forces.

#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"

namespace game::BodyExtensions {

// f = (target − velocity) × speed / (step × mass), at most maxAcceleration long.
void AccelerateTo(engine::Rigidbody& body, engine::Vec2 targetVelocity, float maxAcceleration, float speed);
// The same without the speed factor, applied at a world point so it can turn the body.
void AccelerateToAtPosition(engine::Rigidbody& body, engine::Vec2 targetVelocity, float maxAcceleration,
                            engine::Vec2 position);

}  // namespace game::BodyExtensions
