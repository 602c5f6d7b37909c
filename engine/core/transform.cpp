#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {

namespace {

// The local position that shows at `world` under a parent placed at `parent`.
Vec3 localPositionUnder(const Placement& parent, Vec3 world) {
  const Vec2 local = parent.inverse().applyToPoint(world.xy());
  return {local.x, local.y, parent.sz != 0 ? (world.z - parent.tz) / parent.sz : 0.0f};
}

// Under a mirrored parent a local turn shows as the opposite turn in the world.
float localTurnUnder(const Placement& parent, float worldTurn) {
  return (parent.determinant() < 0 ? -1.0f : 1.0f) * worldTurn;
}

}  // namespace

void Transform::markDirty(Stale how) {
  // Already stale: the counter went up when it left the fresh cache.
  if (stale_ >= how) return;
  stale_ = how;
  ++changes_;
  // A parent's new turn or scale turns and scales its children; a move only moves them.
  for (const auto& child : owner_.children_) child->transform_.markDirty(how);
}

void Transform::parentChanged() {
  ++parentChanges_;
  ++changes_;
  stale_ = Stale::Turned;
  for (const auto& child : owner_.children_) child->transform_.parentChanged();
}

Placement Transform::parentPlacement() const {
  const GameObject* parent = owner_.parent();
  return parent ? parent->transform().placement() : Placement{};
}

void Transform::refresh() const {
  if (stale_ == Stale::Turned) {
    world_ = parentPlacement() * localPlacement();
    rotationKnown_ = false;
  } else if (stale_ == Stale::Moved) {
    // The sums of the full product that give the position, nothing else changed.
    const Placement parent = parentPlacement();
    const Vec3 p = localPosition_;
    world_.tx = parent.m00 * p.x + parent.m01 * p.y + parent.tx;
    world_.ty = parent.m10 * p.x + parent.m11 * p.y + parent.ty;
    world_.tz = parent.tz + parent.sz * p.z;
  }
  stale_ = Stale::Fresh;
}

Placement Transform::worldPlacement() const { return placement(); }

Vec3 Transform::position() const {
  const Placement& p = placement();
  return {p.tx, p.ty, p.tz};
}

void Transform::setPosition(Vec3 world) { setLocalPosition(localPositionUnder(parentPlacement(), world)); }

float Transform::rotation() const {
  const Placement& p = placement();
  if (!rotationKnown_) {
    worldRotation_ = p.rotationDeg();
    rotationKnown_ = true;
  }
  return worldRotation_;
}

void Transform::setRotation(float worldDegrees) {
  setLocalRotation(localRotation_ + localTurnUnder(parentPlacement(), normalizeAngle(worldDegrees - rotation())));
}

void Transform::setWorldPose(Vec2 position, float worldDegrees) {
  const float turn = normalizeAngle(worldDegrees - rotation());  // brings this and the parent up to date
  static const Placement root;
  const GameObject* parentObject = owner_.parent();
  const Placement& parent = parentObject ? parentObject->transform().world_ : root;
  const Vec3 local = localPositionUnder(parent, {position.x, position.y, world_.tz});
  const float localRotation = localRotation_ + localTurnUnder(parent, turn);
  // One walk down the subtree for both changes.
  const Stale how = !sameBits(localRotation_, localRotation) ? Stale::Turned
                    : !sameBits(localPosition_, local)       ? Stale::Moved
                                                             : Stale::Fresh;
  if (how == Stale::Fresh) return;
  localPosition_ = local;
  localRotation_ = localRotation;
  markDirty(how);
}

Vec2 Transform::lossyScale() const { return placement().scale2D(); }

Vec2 Transform::right() const {
  // The x axis of the placement, turned round when mirrored (as rotation() reads it).
  const Placement& p = placement();
  const Vec2 axis = p.determinant() < 0 ? Vec2{-p.m00, -p.m10} : Vec2{p.m00, p.m10};
  const float length = axis.length();
  return length > 0 ? axis / length : Vec2{1, 0};
}

Vec2 Transform::up() const { return perpendicular(right()); }

void Transform::setWorldPlacement(Vec3 position, float rotationDeg, Vec2 scale) {
  const Vec2 parentScale = parentPlacement().scale2D();
  localScale_.x = parentScale.x != 0 ? scale.x / parentScale.x : 0.0f;
  localScale_.y = parentScale.y != 0 ? scale.y / parentScale.y : 0.0f;
  markDirty(Stale::Turned);
  setRotation(rotationDeg);
  setPosition(position);
}

}  // namespace engine
