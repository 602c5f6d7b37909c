#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/core/world.h"
#include "engine/physics/box2d_state.h"

namespace engine {

namespace {

// Placements this close are the same: write-back rounding must not rebuild shapes.
bool nearlySame(const Placement& a, const Placement& b) {
  constexpr float Linear = 1e-4f;
  auto near = [](float x, float y, float tolerance) { return std::fabs(x - y) <= tolerance; };
  const float reach = Linear * (1.0f + std::max(std::fabs(a.tx), std::fabs(a.ty)));
  return near(a.m00, b.m00, Linear) && near(a.m01, b.m01, Linear) && near(a.m10, b.m10, Linear) &&
         near(a.m11, b.m11, Linear) && near(a.tx, b.tx, reach) && near(a.ty, b.ty, reach);
}

float signedArea(const std::vector<b2Vec2>& points) {
  float twice = 0;
  for (size_t i = 0; i < points.size(); ++i) twice += b2Cross(points[i], points[(i + 1) % points.size()]);
  return 0.5f * twice;
}

// Box2D asserts on polygons it cannot use (and then silently makes a 2 m box).
bool usablePolygon(const std::vector<b2Vec2>& points) {
  if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return false;
  return std::fabs(signedArea(points)) > 0.5f * b2_linearSlop * b2_linearSlop;
}

void addFixture(ColliderState& s, b2FixtureDef& def, const b2Shape& shape) {
  def.shape = &shape;
  s.fixtures.push_back(s.body->CreateFixture(&def));
}

void buildFixtures(ColliderState& s, const Collider& c, const Rigidbody* rb, const Placement& relative) {
  const PhysicsMaterial& material = materialFor(c.material(), rb ? rb->material() : nullptr);
  b2FixtureDef def;
  def.friction = material.friction;
  def.restitution = material.bounciness;
  def.isSensor = c.isTrigger();
  def.density = c.isTrigger() ? 0.0f : 1.0f;  // triggers do not shift the centre of mass
  def.userData.pointer = reinterpret_cast<uintptr_t>(&s);

  const Vec2 scale = relative.scale2D();
  const float radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
  for (const ShapePiece& piece : c.pieces()) {
    switch (piece.kind) {
      case ShapePiece::Kind::Circle: {
        b2CircleShape shape;
        shape.m_p = toB2(relative.applyToPoint(piece.centre));
        shape.m_radius = piece.radius * radiusScale;
        if (!(shape.m_radius > 0)) {
          log::warn(c.type().name, " on \"", c.gameObject().name(), "\": a circle needs a radius above 0");
          continue;
        }
        addFixture(s, def, shape);
        break;
      }
      case ShapePiece::Kind::Polygon: {
        std::vector<b2Vec2> points;
        for (Vec2 p : piece.points) points.push_back(toB2(relative.applyToPoint(p)));
        // Box2D wants counter-clockwise points; mirroring turns them round.
        if (signedArea(points) < 0) std::reverse(points.begin(), points.end());
        if (points.empty()) continue;  // not given yet
        if (!usablePolygon(points)) {
          log::warn(c.type().name, " on \"", c.gameObject().name(), "\": a polygon needs 3 to ",
                    b2_maxPolygonVertices, " points around an area");
          continue;
        }
        b2PolygonShape shape;
        shape.Set(points.data(), static_cast<int32>(points.size()));
        addFixture(s, def, shape);
        break;
      }
      case ShapePiece::Kind::Chain: {
        // Two-sided edges: Box2D's chains collide from one side only.
        for (size_t i = 0; i + 1 < piece.points.size(); ++i) {
          const b2Vec2 a = toB2(relative.applyToPoint(piece.points[i]));
          const b2Vec2 b = toB2(relative.applyToPoint(piece.points[i + 1]));
          if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
          b2EdgeShape shape;
          shape.SetTwoSided(a, b);
          addFixture(s, def, shape);
        }
        break;
      }
    }
  }
}

class WakeQuery : public b2QueryCallback {
public:
  bool ReportFixture(b2Fixture* fixture) override {
    fixture->GetBody()->SetAwake(true);
    return true;
  }
};

}  // namespace

// ---------------------------------------------------------------- Box2D side

void wakeOverlapping(b2World& world, b2Body* body) {
  body->SetAwake(true);
  WakeQuery query;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* shape = f->GetShape();
    for (int32 i = 0; i < shape->GetChildCount(); ++i) {
      b2AABB box;
      shape->ComputeAABB(&box, body->GetTransform(), i);
      world.QueryAABB(&query, box);
    }
  }
}

void registerCollider(PhysicsWorldState& physics, Collider& c) {
  ColliderState& s = c.state();
  s.physics = &physics;
  s.dirty = true;
  s.attached.forget();
  physics.colliders.push_back(&c);
}

void unregisterCollider(Collider& c) {
  ColliderState& s = c.state();
  clearFixtures(c);
  std::erase(s.physics->colliders, &c);
  s.physics = nullptr;
}

void clearFixtures(Collider& c) {
  ColliderState& s = c.state();
  if (s.body) {
    PhysicsWorldState& physics = *s.physics;
    const std::vector<b2Fixture*> fixtures = std::exchange(s.fixtures, {});
    if (s.ownBody) {
      physics.b2world.DestroyBody(s.body);
    } else {
      for (b2Fixture* f : fixtures) s.body->DestroyFixture(f);
      if (s.rigidbody && s.rigidbody->state().body == s.body) applyMass(*s.rigidbody);
    }
  }
  s.forgetFixtures();
}

void syncCollider(PhysicsWorldState& physics, Collider& c) {
  ColliderState& s = c.state();
  Rigidbody* rb = s.attached.get(physics.bodyChanges, c.transform(), [&] { return c.attachedRigidbody(); });
  if (rb && rb->state().physics != &physics) {
    // Its body is not in the world (yet): no shape until it is.
    if (s.body) clearFixtures(c);
    return;
  }
  const Placement world = c.transform().worldPlacement();
  // The body's frame in the world: position and rotation, no scale.
  const Transform& frameOf = rb ? rb->transform() : c.transform();
  const Vec3 p = frameOf.position();
  const Placement frame = Placement::fromLocal({p.x, p.y, rb ? p.z : 0.0f}, frameOf.rotation(), {1, 1, 1});
  const Placement relative = frame.inverse() * world;
  b2Body* target = rb ? rb->state().body : (s.ownBody ? s.body : nullptr);

  if (s.body && !s.dirty && s.body == target && s.rigidbody == rb && nearlySame(relative, s.builtRelative)) {
    if (s.ownBody) {
      // A collider standing in the world goes where its object was put.
      const b2Vec2 position(frame.tx, frame.ty);
      const float angle = c.transform().rotation() * DegToRad;
      if (s.body->GetPosition() != position || s.body->GetAngle() != angle) {
        teleport(physics.b2world, s.body, position, angle);
      }
    }
    return;
  }

  clearFixtures(c);
  if (rb) {
    s.body = rb->state().body;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(frame.tx, frame.ty);
    def.angle = c.transform().rotation() * DegToRad;
    s.body = physics.b2world.CreateBody(&def);
    s.ownBody = true;
  }
  s.rigidbody = rb;
  s.builtRelative = relative;
  s.dirty = false;
  buildFixtures(s, c, rb, relative);
  if (rb) applyMass(*rb);
  wakeOverlapping(physics.b2world, s.body);
}

// ---------------------------------------------------------------- Collider

Collider::Collider() : state_(std::make_unique<ColliderState>()) { state_->owner = this; }

Collider::~Collider() {
  if (state_->physics) unregisterCollider(*this);
  if (const auto ignoring = state_->ignoring.lock()) ignoring->forgetIgnored(*this);
}

void Collider::setTrigger(bool trigger) { change(isTrigger_, trigger); }

void Collider::setOffset(Vec2 offset) { change(offset_, offset); }

void Collider::setMaterial(PhysicsMaterial* material) { change(material_, material); }

Rigidbody* Collider::attachedRigidbody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    for (size_t i = 0; i < o->componentCount(); ++i) {
      auto* rb = dynamic_cast<Rigidbody*>(&o->component(i));
      if (rb && rb->enabled()) return rb;
    }
  }
  return nullptr;
}

void Collider::onEnable() {
  if (PhysicsSystem* physics = PhysicsSystem::of(world())) {
    registerCollider(physics->state(), *this);
    syncCollider(physics->state(), *this);
  }
}

void Collider::onDisable() {
  if (state_->physics) unregisterCollider(*this);
}

void Collider::shapeChanged() { state_->dirty = true; }

// ---------------------------------------------------------------- shapes

void CircleCollider::setRadius(float radius) { change(radius_, radius); }

std::vector<ShapePiece> CircleCollider::pieces() const {
  ShapePiece circle;
  circle.kind = ShapePiece::Kind::Circle;
  circle.centre = offset();
  circle.radius = radius_;
  return {circle};
}

namespace {

ShapePiece boxPiece(Vec2 centre, Vec2 size) {
  const float hx = std::fabs(size.x) / 2, hy = std::fabs(size.y) / 2;
  ShapePiece box;
  box.kind = ShapePiece::Kind::Polygon;
  box.points = {centre + Vec2{-hx, -hy}, centre + Vec2{hx, -hy}, centre + Vec2{hx, hy}, centre + Vec2{-hx, hy}};
  return box;
}

}  // namespace

void BoxCollider::setSize(Vec2 size) { change(size_, size); }

std::vector<ShapePiece> BoxCollider::pieces() const { return {boxPiece(offset(), size_)}; }

void CapsuleCollider::setSize(Vec2 size) { change(size_, size); }

void CapsuleCollider::setDirection(CapsuleDirection direction) { change(direction_, direction); }

std::vector<ShapePiece> CapsuleCollider::pieces() const {
  const Vec2 size{std::fabs(size_.x), std::fabs(size_.y)};
  const bool vertical = direction_ == CapsuleDirection::Vertical;
  const float along = vertical ? size.y : size.x;
  const float diameter = std::min(size.x, size.y);
  const float reach = std::max(0.0f, along - diameter) / 2;  // centre to each end's centre
  const Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
  ShapePiece end;
  end.kind = ShapePiece::Kind::Circle;
  end.radius = diameter / 2;
  end.centre = offset();
  if (reach <= 0) return {end};  // as long as it is wide: a circle
  std::vector<ShapePiece> pieces;
  pieces.push_back(boxPiece(offset(), vertical ? Vec2{diameter, 2 * reach} : Vec2{2 * reach, diameter}));
  end.centre = offset() + axis * reach;
  pieces.push_back(end);
  end.centre = offset() - axis * reach;
  pieces.push_back(end);
  return pieces;
}

std::vector<ShapePiece> PointsCollider::pieces() const {
  ShapePiece piece;
  piece.kind = kind_;
  for (Vec2 p : points_) piece.points.push_back(p + offset());
  return {piece};
}

}  // namespace engine
