#pragma once
// Collision shapes. A collider belongs to the nearest Rigidbody on its object
// or above it; with none, it stands still in the world. Its shape is given in
// its object's local space, so scaling and mirroring the object shape it too.

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_material.h"

namespace engine {

class Rigidbody;
struct ColliderState;  // the physics engine's side, hidden

// One convex piece of a collider, in the collider object's local space.
struct ShapePiece {
  enum class Kind { Circle, Polygon, Chain } kind = Kind::Circle;
  Vec2 centre;               // circle
  float radius = 0;          // circle
  std::vector<Vec2> points;  // polygon (convex, at most 8) or open chain of edges
};

class Collider : public Component {
public:
  Collider();
  ~Collider() override;

  void fields(FieldVisitor& v) override { v("isTrigger", isTrigger_)("offset", offset_)("material", material_); }

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);
  PhysicsMaterial* material() const { return material_.get(); }
  void setMaterial(PhysicsMaterial* material);

  // The body this collider moves with, or null when it stands still in the world.
  Rigidbody* attachedRigidbody() const;

  // The shape as convex pieces in the object's local space, offset included.
  virtual std::vector<ShapePiece> pieces() const = 0;

  ColliderState& state() const { return *state_; }  // for the physics layer

protected:
  void onEnable() override;
  void onDisable() override;
  // Sets a field of the shape; the physics world reshapes it before the next
  // step, in place when it keeps its pieces (the torso collider is resized
  // every step). The same value again changes nothing. True when it changed.
  template <class T>
  bool change(T& field, std::type_identity_t<T> value) {
    if (field == value) return false;
    field = std::move(value);
    shapeChanged();
    return true;
  }

private:
  void shapeChanged();

  bool isTrigger_ = false;
  Vec2 offset_;
  AssetRef<PhysicsMaterial> material_;
  std::unique_ptr<ColliderState> state_;
};

class CircleCollider : public Collider {
public:
  void fields(FieldVisitor& v) override {
    Collider::fields(v);
    v("radius", radius_);
  }
  float radius() const { return radius_; }
  void setRadius(float radius);
  std::vector<ShapePiece> pieces() const override;

private:
  float radius_ = 0.5f;
};

class BoxCollider : public Collider {
public:
  void fields(FieldVisitor& v) override {
    Collider::fields(v);
    v("size", size_);
  }
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  std::vector<ShapePiece> pieces() const override;

private:
  Vec2 size_{1, 1};
};

enum class CapsuleDirection { Vertical, Horizontal };

template <>
struct EnumNames<CapsuleDirection> {
  static constexpr std::string_view typeName = "CapsuleDirection";
  static constexpr std::array<std::string_view, 2> names{"Vertical", "Horizontal"};
};

// A box with round ends: `size` is the whole extent, the ends' diameter is
// the smaller side.
class CapsuleCollider : public Collider {
public:
  void fields(FieldVisitor& v) override {
    Collider::fields(v);
    v("size", size_)("direction", direction_);
  }
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  CapsuleDirection direction() const { return direction_; }
  void setDirection(CapsuleDirection direction);
  std::vector<ShapePiece> pieces() const override;

private:
  Vec2 size_{0.5f, 1};
  CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

// A shape given by its points, as one piece of the given kind.
class PointsCollider : public Collider {
public:
  void fields(FieldVisitor& v) override {
    Collider::fields(v);
    v("points", points_);
  }
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points) { change(points_, std::move(points)); }
  std::vector<ShapePiece> pieces() const override;

protected:
  explicit PointsCollider(ShapePiece::Kind kind) : kind_(kind) {}

private:
  ShapePiece::Kind kind_;
  std::vector<Vec2> points_;
};

// Convex, 3 to 8 points.
class PolygonCollider : public PointsCollider {
public:
  PolygonCollider() : PointsCollider(ShapePiece::Kind::Polygon) {}
};

// An open chain of edges, at least 2 points.
class EdgeCollider : public PointsCollider {
public:
  EdgeCollider() : PointsCollider(ShapePiece::Kind::Chain) {}
};

}  // namespace engine
