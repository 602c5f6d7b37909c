#pragma once
// Placement of an object relative to its parent. The world placement is kept
// per object and worked out again only after the object or one above it
// changed (each change marks the object's subtree).

#include <cstdint>
#include <cstring>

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
  void setLocalPosition(Vec3 p) { change(localPosition_, p, Stale::Moved); }
  float localRotation() const { return localRotation_; }  // degrees about z
  void setLocalRotation(float degrees) { change(localRotation_, degrees, Stale::Turned); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { change(localScale_, s, Stale::Turned); }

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
  // Moves the object to a world position (its z kept) and rotation with one
  // look at its parent: how the physics writes a body back.
  void setWorldPose(Vec2 position, float worldDegrees);

  // Goes up whenever this object or one above it moves to another parent, so
  // whoever looked something up the chain can tell it must look again.
  unsigned parentChanges() const { return parentChanges_; }
  // Goes up whenever the world placement of this object may have changed (its
  // own values or those of one above it): a reader that kept what it read can
  // tell it still holds without reading again.
  std::uint64_t changes() const { return changes_; }

private:
  friend class GameObject;

  // How much of the cached world placement is out of date. Moved: only where
  // it stands (its turn, scale and the rotation read from them hold); Turned: all.
  enum class Stale : unsigned char { Fresh, Moved, Turned };

  // The cached placements of this object and everything below it are stale.
  // Below a stale object everything is at least as stale, so the walk stops there.
  void markDirty(Stale how);
  void parentChanged();  // after a re-parent: the whole subtree, counters too
  // The same value again (an animation holding a pose) leaves the cache be.
  // Bit for bit: 0 and -0 are equal but can turn an angle read back round.
  static bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
  static bool sameBits(Vec3 a, Vec3 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }
  template <class T>
  void change(T& field, const T& value, Stale how) {
    if (sameBits(field, value)) return;
    field = value;
    markDirty(how);
  }
  // The cache, brought up to date.
  const Placement& placement() const {
    if (stale_ != Stale::Fresh) refresh();
    return world_;
  }
  void refresh() const;
  Placement parentPlacement() const;

  GameObject& owner_;
  Vec3 localPosition_{0, 0, 0};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  unsigned parentChanges_ = 0;
  std::uint64_t changes_ = 0;
  // The cache, filled on demand by the const readers.
  mutable Placement world_;
  mutable float worldRotation_ = 0;
  mutable Stale stale_ = Stale::Turned;
  mutable bool rotationKnown_ = false;
};

}  // namespace engine
