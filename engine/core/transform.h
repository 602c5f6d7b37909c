#pragma once
// Placement of an object relative to its parent; world values are derived
// from the parent chain on demand.

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }  // degrees about z
  void setLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  Placement localPlacement() const { return Placement::fromLocal(localPosition_, localRotation_, localScale_); }
  Placement worldPlacement() const;

  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;  // degrees, as seen in the world
  void setRotation(float worldDegrees);
  Vec2 lossyScale() const;  // negative x when mirrored

  Vec2 transformPoint(Vec2 local) const { return worldPlacement().applyToPoint(local); }
  Vec2 inverseTransformPoint(Vec2 world) const { return worldPlacement().inverse().applyToPoint(world); }
  Vec2 transformVector(Vec2 local) const { return worldPlacement().applyToVector(local); }
  Vec2 inverseTransformVector(Vec2 world) const { return worldPlacement().inverse().applyToVector(world); }
  Vec2 right() const;  // the object's x axis in the world, unit length
  Vec2 up() const;

  // Sets the local values so that the world placement becomes `world`.
  void setWorldPlacement(Vec3 position, float rotationDeg, Vec2 scale);

private:
  Placement parentPlacement() const;

  GameObject& owner_;
  Vec3 localPosition_{0, 0, 0};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
