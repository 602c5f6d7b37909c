#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {

Placement Transform::parentPlacement() const {
  const GameObject* parent = owner_.parent();
  return parent ? parent->transform().worldPlacement() : Placement{};
}

Placement Transform::worldPlacement() const { return parentPlacement() * localPlacement(); }

Vec3 Transform::position() const {
  const Placement p = worldPlacement();
  return {p.tx, p.ty, p.tz};
}

void Transform::setPosition(Vec3 world) {
  const Placement parent = parentPlacement();
  const Vec2 local = parent.inverse().applyToPoint(world.xy());
  const float z = parent.sz != 0 ? (world.z - parent.tz) / parent.sz : 0.0f;
  localPosition_ = {local.x, local.y, z};
}

float Transform::rotation() const { return worldPlacement().rotationDeg(); }

void Transform::setRotation(float worldDegrees) {
  // Under a mirrored parent a local turn shows as the opposite turn in the world.
  const float sign = parentPlacement().determinant() < 0 ? -1.0f : 1.0f;
  localRotation_ += sign * normalizeAngle(worldDegrees - rotation());
}

Vec2 Transform::lossyScale() const { return worldPlacement().scale2D(); }

Vec2 Transform::right() const {
  const float r = rotation() * DegToRad;
  return {std::cos(r), std::sin(r)};
}

Vec2 Transform::up() const {
  const float r = rotation() * DegToRad;
  return {-std::sin(r), std::cos(r)};
}

void Transform::setWorldPlacement(Vec3 position, float rotationDeg, Vec2 scale) {
  const Vec2 parentScale = parentPlacement().scale2D();
  localScale_.x = parentScale.x != 0 ? scale.x / parentScale.x : 0.0f;
  localScale_.y = parentScale.y != 0 ? scale.y / parentScale.y : 0.0f;
  setRotation(rotationDeg);
  setPosition(position);
}

}  // namespace engine
