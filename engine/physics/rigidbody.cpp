#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/core/world.h"
#include "engine/physics/box2d_state.h"

namespace engine {

namespace {

// Dynamic leaves the switch and shares the final return, so a value outside the enum also becomes
// a dynamic body.
b2BodyType bodyTypeOf(BodyType type) {
  switch (type) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

// Too small a mass makes the solver blow up; none at all makes the body static.
constexpr float MinMass = 1e-4f;
// A body without shapes still turns: as a disc of about 0.14 m radius would.
constexpr float BareInertiaPerMass = 0.01f;

}  // namespace

// ---------------------------------------------------------------- Box2D side

namespace {

// What the collider weighed its fixture at (a merged capsule weighs what its pieces did).
b2MassData fixtureMass(b2Fixture* f) {
  b2MassData m;
  const ColliderState* c = colliderOf(f);
  const auto at = c ? std::find(c->fixtures.begin(), c->fixtures.end(), f) : std::vector<b2Fixture*>::const_iterator{};
  // The recorded masses run parallel to the fixtures and are per unit of density, hence the
  // scaling below. If the fixture is not listed or the two lists differ in length, Box2D's own
  // figure is used.
  if (c && at != c->fixtures.end() && c->fixtureMasses.size() == c->fixtures.size()) {
    m = c->fixtureMasses[at - c->fixtures.begin()];
    m.mass *= f->GetDensity();
    m.I *= f->GetDensity();
  } else {
    f->GetMassData(&m);
  }
  return m;
}

}  // namespace

// Sums the fixtures' masses, mass-weighted centres and inertias, then scales the sum to the
// configured mass. With shapes of mass 1 at x = 0 and 3 at x = 4 the centre is 12 / 4 = 3; for a
// configured mass of 2, k is 0.5 and halves the inertia while the centre stays.
void applyMass(Rigidbody& rb) {
  b2Body* b = rb.state().body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  // The shapes (at one density) only spread the mass that was set.
  b2MassData data{0, {0, 0}, 0};
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    if (f->GetDensity() == 0) continue;
    const b2MassData m = fixtureMass(f);
    data.mass += m.mass;
    data.center += m.mass * m.center;
    data.I += m.I;  // about the body's origin
  }
  if (data.mass > 0) data.center *= 1.0f / data.mass;
  const float mass = std::max(rb.mass(), MinMass);
  if (data.mass > 0) {
    const float k = mass / data.mass;
    data.mass = mass;
    data.I *= k;  // about the body's origin: both of its terms scale with the mass
  } else {
    // With nothing to spread, a mass of 2 is centred on the origin and gets an inertia of 0.02.
    data.mass = mass;
    data.center.SetZero();
    data.I = BareInertiaPerMass * mass;
  }
  b->SetMassData(&data);
}

void createBody(PhysicsWorldState& physics, Rigidbody& rb) {
  BodyState& s = rb.state();
  const Pose pose = poseOf(rb.transform());
  b2BodyDef def;
  def.type = bodyTypeOf(rb.bodyType());
  def.position = toB2(pose.position);
  def.angle = pose.rotation * DegToRad;
  def.linearDamping = rb.drag();
  def.angularDamping = rb.angularDrag();
  def.gravityScale = rb.gravityScale();
  def.fixedRotation = rb.freezeRotation();
  def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
  s.body = physics.b2world.CreateBody(&def);
  s.physics = &physics;
  s.placed = rb.transform().worldPlacement();
  s.placedChanges = rb.transform().changes();
  s.targetPosition.reset();
  s.targetRotation.reset();
  s.restoreLinear = s.restoreAngular = false;
  s.pendingForce.SetZero();
  s.pendingTorque = 0;
  physics.bodies.push_back(&rb);
  ++physics.bodyChanges;
  applyMass(rb);
  // Colliders on this object and below may belong to this body now.
  GameObject& object = rb.gameObject();
  for (size_t i = 0; i < physics.colliders.size(); ++i) {
    Collider& c = *physics.colliders[i];
    if (&c.gameObject() == &object || c.gameObject().isDescendantOf(object)) syncCollider(physics, c);
  }
}

// Needs a live body, which both callers check, since the physics pointer is dereferenced at once.
// Box2D's DestroyBody would free attached joints and fixtures by itself, leaving the joint and
// collider states pointing at freed memory.
void destroyBody(Rigidbody& rb) {
  BodyState& s = rb.state();
  PhysicsWorldState& physics = *s.physics;
  b2Body* body = s.body;
  // Joints and fixtures go first, explicitly, so nothing keeps a pointer into the body.
  for (size_t i = 0; i < physics.joints.size(); ++i) {
    Joint& j = *physics.joints[i];
    b2Joint* made = j.state().joint;
    if (made && (made->GetBodyA() == body || made->GetBodyB() == body)) destroyJoint(j);
  }
  for (size_t i = 0; i < physics.colliders.size(); ++i) {
    Collider& c = *physics.colliders[i];
    if (c.state().body == body) {
      c.state().rigidbody = nullptr;  // no mass to spread on a body that goes
      clearFixtures(c);
    }
  }
  physics.b2world.DestroyBody(body);
  s.body = nullptr;
  s.physics = nullptr;
  s.targetPosition.reset();
  s.targetRotation.reset();
  std::erase(physics.bodies, &rb);
  ++physics.bodyChanges;
}

// ---------------------------------------------------------------- Rigidbody

Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>()) {}

Rigidbody::~Rigidbody() {
  if (state_->body) destroyBody(*this);
}

void Rigidbody::onEnable() {
  PhysicsSystem* physics = PhysicsSystem::of(world());
  if (!physics) {
    // The flag stays with the component, so enabling it repeatedly without physics logs once.
    if (!state_->reportedNoPhysics) {
      log::error("Rigidbody on \"", gameObject().name(), "\" is not simulated: the world has no PhysicsSystem");
      state_->reportedNoPhysics = true;
    }
    return;
  }
  createBody(physics->state(), *this);
}

void Rigidbody::onDisable() {
  if (state_->body) destroyBody(*this);
}

bool Rigidbody::isSimulated() const { return state_->body != nullptr; }

void Rigidbody::setBodyType(BodyType type) {
  bodyType_ = type;
  if (b2Body* b = state_->body) {
    // SetType recomputes the mass from the shapes, so the configured one has to be applied
    // afterwards.
    b->SetType(bodyTypeOf(type));
    applyMass(*this);
  }
}

void Rigidbody::setMass(float mass) {
  mass_ = mass;
  applyMass(*this);
}

void Rigidbody::setDrag(float drag) {
  drag_ = drag;
  if (b2Body* b = state_->body) b->SetLinearDamping(drag);
}

void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = drag;
  if (b2Body* b = state_->body) b->SetAngularDamping(drag);
}

void Rigidbody::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (b2Body* b = state_->body) {
    b->SetGravityScale(scale);
    // A sleeping body is not integrated and would stay put despite the new scale.
    b->SetAwake(true);
  }
}

void Rigidbody::setFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (b2Body* b = state_->body) {
    b->SetFixedRotation(freeze);  // resets the mass to the shapes' own
    applyMass(*this);
  }
}

void Rigidbody::setMaterial(PhysicsMaterial* material) {
  material_ = material;
  b2Body* b = state_->body;
  if (!b) return;
  const PhysicsMaterial& m = materialFor(nullptr, material);
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    const ColliderState* c = colliderOf(f);
    if (c && c->owner->material()) continue;  // the collider's own material wins
    f->SetFriction(m.friction);
    f->SetRestitution(m.bounciness);
  }
  // Touching contacts mixed the old values when they began.
  for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
    e->contact->ResetFriction();
    e->contact->ResetRestitution();
  }
}

Vec2 Rigidbody::position() const {
  if (const b2Body* b = state_->body) return fromB2(b->GetPosition());
  return transform().position().xy();
}

float Rigidbody::rotation() const {
  // Box2D's angle runs on past a full turn: two turns and 10 degrees arrive here as 730.
  if (const b2Body* b = state_->body) return normalizeAngle(b->GetAngle() * RadToDeg);
  return transform().rotation();
}

Vec2 Rigidbody::worldCenterOfMass() const {
  if (const b2Body* b = state_->body) return fromB2(b->GetWorldCenter());
  return transform().position().xy();
}

Vec2 Rigidbody::velocity() const {
  if (const b2Body* b = state_->body) return fromB2(b->GetLinearVelocity());
  return {};
}

// Without a body the value is dropped, and createBody starts bodies at rest, so set a velocity
// after enabling.
void Rigidbody::setVelocity(Vec2 velocity) {
  if (b2Body* b = state_->body) b->SetLinearVelocity(toB2(velocity));
}

float Rigidbody::angularVelocity() const {
  if (const b2Body* b = state_->body) return b->GetAngularVelocity() * RadToDeg;
  return 0;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
  if (b2Body* b = state_->body) b->SetAngularVelocity(degreesPerSecond * DegToRad);
}

void Rigidbody::addForce(Vec2 force, ForceMode mode) {
  b2Body* b = state_->body;
  if (!b) return;
  if (mode == ForceMode::Impulse) {
    b->ApplyLinearImpulseToCenter(toB2(force), true);
  } else {
    b->ApplyForceToCenter(toB2(force), true);
    // Tallies what went into Box2D's force accumulator; an impulse has already changed the
    // velocity and is not counted.
    state_->pendingForce += toB2(force);
  }
}

void Rigidbody::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
  b2Body* b = state_->body;
  if (!b) return;
  if (mode == ForceMode::Impulse) {
    b->ApplyLinearImpulse(toB2(force), toB2(worldPoint), true);
  } else {
    b->ApplyForce(toB2(force), toB2(worldPoint), true);
    state_->pendingForce += toB2(force);
    // The same lever arm Box2D uses: a force of (0, 3) applied 2 to the right of the centre of
    // mass adds a torque of 2 * 3 = 6.
    state_->pendingTorque += b2Cross(toB2(worldPoint) - b->GetWorldCenter(), toB2(force));
  }
}

void Rigidbody::addTorque(float torque, ForceMode mode) {
  b2Body* b = state_->body;
  if (!b) return;
  if (mode == ForceMode::Impulse) {
    b->ApplyAngularImpulse(torque, true);
  } else {
    b->ApplyTorque(torque, true);
    state_->pendingTorque += torque;
  }
}

// Only records the target, so a second call before it is used replaces the first.
void Rigidbody::movePosition(Vec2 position) {
  if (state_->body) state_->targetPosition = position;
}

void Rigidbody::moveRotation(float degrees) {
  if (state_->body) state_->targetRotation = degrees;
}

}  // namespace engine
