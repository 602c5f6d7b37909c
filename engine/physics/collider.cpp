#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/core/world.h"
#include "engine/physics/box2d_state.h"

namespace engine {

namespace {

constexpr float Linear = 1e-4f;  // metres: closer than this is the same

// Placements this close are the same: write-back rounding must not rebuild shapes.
bool nearlySame(const Placement& a, const Placement& b) {
  auto near = [](float x, float y, float tolerance) { return std::fabs(x - y) <= tolerance; };
  const float reach = Linear * (1.0f + std::max(std::fabs(a.tx), std::fabs(a.ty)));
  return near(a.m00, b.m00, Linear) && near(a.m01, b.m01, Linear) && near(a.m10, b.m10, Linear) &&
         near(a.m11, b.m11, Linear) && near(a.tx, b.tx, reach) && near(a.ty, b.ty, reach);
}

// `world` as seen from a frame standing at `origin` with its x axis along the
// unit vector `axis`: a body's frame, which has no scale.
Placement seenFrom(Vec2 origin, Vec2 axis, const Placement& world) {
  const float c = axis.x, s = axis.y;
  const float dx = world.tx - origin.x, dy = world.ty - origin.y;
  Placement r = world;
  r.m00 = c * world.m00 + s * world.m10;
  r.m01 = c * world.m01 + s * world.m11;
  r.m10 = c * world.m10 - s * world.m00;
  r.m11 = c * world.m11 - s * world.m01;
  r.tx = c * dx + s * dy;
  r.ty = c * dy - s * dx;
  return r;
}

// The x axis of a placement, turned round when mirrored: Transform::right() of it.
Vec2 axisOf(const Placement& p) {
  const Vec2 axis = p.determinant() < 0 ? Vec2{-p.m00, -p.m10} : Vec2{p.m00, p.m10};
  const float length = axis.length();
  return length > 0 ? axis / length : Vec2{1, 0};
}

bool nearlySame(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) <= Linear && std::fabs(a.y - b.y) <= Linear; }

// Pieces this close are the same: a collider resized a little every step (the
// torso's settles slowly) is reshaped once the changes add up.
bool nearlySame(const std::vector<ShapePiece>& a, const std::vector<ShapePiece>& b) {
  auto same = [](const ShapePiece& p, const ShapePiece& q) {
    return p.kind == q.kind && nearlySame(p.centre, q.centre) && std::fabs(p.radius - q.radius) <= Linear &&
           std::equal(p.points.begin(), p.points.end(), q.points.begin(), q.points.end(),
                      [](Vec2 x, Vec2 y) { return nearlySame(x, y); });
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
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

using Shape = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;

const b2Shape& asShape(const Shape& shape) {
  return std::visit([](const auto& s) -> const b2Shape& { return s; }, shape);
}

// The collider's pieces as Box2D shapes in its body's frame; pieces Box2D
// cannot use are reported and left out.
std::vector<Shape> shapesOf(const Collider& c, const std::vector<ShapePiece>& pieces, const Placement& relative) {
  std::vector<Shape> shapes;
  shapes.reserve(pieces.size());
  const Vec2 scale = relative.scale2D();
  const float radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
  for (const ShapePiece& piece : pieces) {
    switch (piece.kind) {
      case ShapePiece::Kind::Circle: {
        b2CircleShape shape;
        shape.m_p = toB2(relative.applyToPoint(piece.centre));
        shape.m_radius = piece.radius * radiusScale;
        if (!(shape.m_radius > 0)) {
          log::warn(c.type().name, " on \"", c.gameObject().name(), "\": a circle needs a radius above 0");
          continue;
        }
        shapes.emplace_back(std::in_place_type<b2CircleShape>, shape);
        break;
      }
      case ShapePiece::Kind::Polygon: {
        std::vector<b2Vec2> points;
        points.reserve(piece.points.size());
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
        shapes.emplace_back(std::in_place_type<b2PolygonShape>, shape);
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
          shapes.emplace_back(std::in_place_type<b2EdgeShape>, shape);
        }
        break;
      }
    }
  }
  return shapes;
}

// Shapes and what each weighs at density 1.
struct Shapes {
  std::vector<Shape> shapes;
  std::vector<b2MassData> masses;
};

b2MassData unitMass(const Shape& shape) {
  b2MassData m;
  asShape(shape).ComputeMass(&m, 1.0f);
  return m;
}

// A capsule's box and end circles as one rounded box around the segment
// between the circles' centres: a third of the fixtures, and a ninth of the
// contacts between two limbs. It weighs what the three pieces weighed.
bool mergeCapsule(Shapes& built) {
  auto& shapes = built.shapes;
  if (shapes.size() != 3 || !std::holds_alternative<b2PolygonShape>(shapes[0]) ||
      !std::holds_alternative<b2CircleShape>(shapes[1]) || !std::holds_alternative<b2CircleShape>(shapes[2])) {
    return false;
  }
  const b2CircleShape& endA = std::get<b2CircleShape>(shapes[1]);
  const b2CircleShape& endB = std::get<b2CircleShape>(shapes[2]);
  constexpr float Half = 0.4f * b2_linearSlop;  // half the core's thickness, and how far it reaches past each centre
  b2Vec2 along = endB.m_p - endA.m_p;
  const float length = along.Normalize();
  const float rounding = endA.m_radius - Half;
  if (length < b2_linearSlop || endB.m_radius != endA.m_radius || rounding < b2_polygonRadius) return false;
  const b2Vec2 across(-along.y, along.x);
  // Only where the box is as wide as the ends (a scale across the capsule
  // larger than along it leaves the box narrower).
  const b2PolygonShape& box = std::get<b2PolygonShape>(shapes[0]);
  for (int32 i = 0; i < box.m_count; ++i) {
    if (std::fabs(std::fabs(b2Dot(box.m_vertices[i] - endA.m_p, across)) - endA.m_radius) > b2_linearSlop) return false;
  }
  const b2Vec2 a = endA.m_p - Half * along, b = endB.m_p + Half * along;
  const b2Vec2 corners[4] = {a - Half * across, b - Half * across, b + Half * across, a + Half * across};
  b2PolygonShape core;
  core.Set(corners, 4);
  core.m_radius = rounding;

  b2MassData sum{0, {0, 0}, 0};
  for (const Shape& piece : shapes) {
    const b2MassData m = unitMass(piece);
    sum.mass += m.mass;
    sum.center += m.mass * m.center;
    sum.I += m.I;
  }
  if (sum.mass > 0) sum.center *= 1.0f / sum.mass;
  shapes.assign(1, Shape(std::in_place_type<b2PolygonShape>, core));
  built.masses.assign(1, sum);
  return true;
}

Shapes shapesFor(const Collider& c, const std::vector<ShapePiece>& pieces, const Placement& relative) {
  Shapes built{shapesOf(c, pieces, relative), {}};
  if (dynamic_cast<const CapsuleCollider*>(&c) && mergeCapsule(built)) return built;
  built.masses.reserve(built.shapes.size());
  for (const Shape& shape : built.shapes) built.masses.push_back(unitMass(shape));
  return built;
}

void buildFixtures(ColliderState& s, const Collider& c, const Rigidbody* rb, const Shapes& built) {
  const std::vector<Shape>& shapes = built.shapes;
  const PhysicsMaterial& material = materialFor(c.material(), rb ? rb->material() : nullptr);
  b2FixtureDef def;
  def.friction = material.friction;
  def.restitution = material.bounciness;
  def.isSensor = c.isTrigger();
  def.density = c.isTrigger() ? 0.0f : 1.0f;  // triggers do not shift the centre of mass
  def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
  for (const Shape& shape : shapes) {
    def.shape = &asShape(shape);
    s.fixtures.push_back(s.body->CreateFixture(&def));
  }
  s.fixtureMasses = built.masses;
}

// Fixtures take new shapes in place when they are of the same kinds (polygons
// with as many points, as Box2D asks).
bool fitsInPlace(const std::vector<b2Fixture*>& fixtures, const std::vector<Shape>& shapes) {
  auto fits = [](const b2Fixture* f, const Shape& shape) {
    const b2Shape& built = *f->GetShape();
    const b2Shape& next = asShape(shape);
    if (built.GetType() != next.GetType()) return false;
    return built.GetType() != b2Shape::e_polygon ||
           static_cast<const b2PolygonShape&>(built).m_count == static_cast<const b2PolygonShape&>(next).m_count;
  };
  return std::equal(fixtures.begin(), fixtures.end(), shapes.begin(), shapes.end(), fits);
}

// Their contacts go on instead of starting again, and a trigger is not entered again.
void reshapeFixtures(ColliderState& s, const Shapes& built) {
  const std::vector<Shape>& shapes = built.shapes;
  s.fixtureMasses = built.masses;
  for (size_t i = 0; i < shapes.size(); ++i) {
    std::visit([&](const auto& next) { *static_cast<std::decay_t<decltype(next)>*>(s.fixtures[i]->GetShape()) = next; },
               shapes[i]);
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
  const Transform& own = c.transform();
  Rigidbody* rb = s.attached.get(physics.bodyChanges, own, [&] { return c.attachedRigidbody(); });
  if (rb && rb->state().physics != &physics) {
    // Its body is not in the world (yet): no shape until it is.
    if (s.body) clearFixtures(c);
    return;
  }
  const Transform& frame = rb ? rb->transform() : own;  // the body's: no scale
  b2Body* target = rb ? rb->state().body : (s.ownBody ? s.body : nullptr);
  const bool sameBody = s.body && s.body == target && s.rigidbody == rb;
  if (sameBody && !s.dirty && s.syncedChanges == own.changes() &&
      s.syncedFrameChanges == frame.changes()) {
    return;  // nothing moved since the shape was found in place (and an own body followed)
  }
  s.syncedChanges = s.syncedFrameChanges = ~std::uint64_t{0};
  const Placement world = own.worldPlacement();
  // On the body's own object (most colliders) its frame is read from the same placement.
  const Placement relative = &frame == &own ? seenFrom({world.tx, world.ty}, axisOf(world), world)
                                           : seenFrom(frame.position().xy(), frame.right(), world);

  // A collider standing in the world goes where its object was put.
  auto standPosition = [&] { return b2Vec2(world.tx, world.ty); };
  auto standAngle = [&] { return own.rotation() * DegToRad; };
  auto follow = [&] {
    if (!s.ownBody) return;
    const b2Vec2 position = standPosition();
    const float angle = standAngle();
    if (s.body->GetPosition() != position || s.body->GetAngle() != angle) {
      teleport(physics.b2world, s.body, position, angle);
    }
  };

  const bool samePlace = sameBody && nearlySame(relative, s.builtRelative);
  if (samePlace && !s.dirty) {
    follow();
    s.syncedChanges = own.changes();
    s.syncedFrameChanges = frame.changes();
    return;
  }
  std::vector<ShapePiece> pieces = c.pieces();
  s.dirty = false;
  // Measured from what was built, so small changes add up.
  if (samePlace && !s.remake && nearlySame(pieces, s.builtPieces)) return follow();

  const Shapes shapes = shapesFor(c, pieces, relative);
  s.builtRelative = relative;
  s.builtPieces = std::move(pieces);
  if (sameBody && !s.remake && fitsInPlace(s.fixtures, shapes.shapes)) {
    reshapeFixtures(s, shapes);
    if (rb) applyMass(*rb);
    // Placed again, so the broad phase learns the new extents. What a still
    // shape now overlaps or no longer holds up is not woken by Box2D.
    if (s.body->GetType() == b2_staticBody) {
      teleport(physics.b2world, s.body, s.ownBody ? standPosition() : s.body->GetPosition(),
               s.ownBody ? standAngle() : s.body->GetAngle());
    } else {
      s.body->SetTransform(s.body->GetPosition(), s.body->GetAngle());
      s.body->SetAwake(true);
    }
    return;
  }

  clearFixtures(c);
  if (rb) {
    s.body = rb->state().body;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = standPosition();
    def.angle = standAngle();
    s.body = physics.b2world.CreateBody(&def);
    s.ownBody = true;
  }
  s.rigidbody = rb;
  s.dirty = s.remake = false;
  buildFixtures(s, c, rb, shapes);
  if (rb) applyMass(*rb);
  wakeOverlapping(physics.b2world, s.body);
}

// ---------------------------------------------------------------- Collider

Collider::Collider() : state_(std::make_unique<ColliderState>()) { state_->owner = this; }

Collider::~Collider() {
  if (state_->physics) unregisterCollider(*this);
  if (const auto ignoring = state_->ignoring.lock()) ignoring->forgetIgnored(*this);
}

void Collider::setTrigger(bool trigger) {
  if (change(isTrigger_, trigger)) state_->remake = true;
}

void Collider::setOffset(Vec2 offset) { change(offset_, offset); }

void Collider::setMaterial(PhysicsMaterial* material) {
  if (change(material_, material)) state_->remake = true;
}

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
  pieces.reserve(3);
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
