#include "engine/physics/physics_system.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/physics/box2d_state.h"

namespace engine {

// ---------------------------------------------------------------- Box2D callbacks

PhysicsWorldState::PhysicsWorldState() : b2world(b2Vec2(0, -9.81f)) {
  b2world.SetContactFilter(this);
  b2world.SetContactListener(this);
  b2world.SetDestructionListener(this);
  b2BodyDef def;
  ground = b2world.CreateBody(&def);
}

PhysicsWorldState::~PhysicsWorldState() {
  // The components may outlive the Box2D world (the world is often torn down
  // after its physics): they forget what it held.
  for (Rigidbody* rb : bodies) {
    BodyState& s = rb->state();
    s.body = nullptr;
    s.physics = nullptr;
  }
  for (Collider* c : colliders) {
    ColliderState& s = c->state();
    s.forgetFixtures();
    s.physics = nullptr;
  }
  for (const auto& [key, handles] : ignored) {
    for (const auto& h : {handles.first, handles.second}) {
      if (h->object) static_cast<Collider*>(h->object)->state().ignoredWith.clear();
    }
  }
  for (Joint* j : joints) {
    j->state().joint = nullptr;
    j->state().physics = nullptr;
  }
  b2world.SetDestructionListener(nullptr);
  b2world.SetContactListener(nullptr);
  b2world.SetContactFilter(nullptr);
}

namespace {

void forgetPartner(const std::shared_ptr<ObjectHandle>& of, ObjectHandle* partner) {
  if (of->object) std::erase(static_cast<Collider*>(of->object)->state().ignoredWith, partner);
}

}  // namespace

void PhysicsWorldState::forgetIgnored(const Collider& destroyed) {
  ObjectHandle* h = destroyed.handle().get();
  std::erase_if(ignored, [h](const auto& e) {
    if (e.first.first != h && e.first.second != h) return false;
    forgetPartner(e.second.first, h);
    forgetPartner(e.second.second, h);
    return true;
  });
}

bool PhysicsWorldState::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  if (ignored.empty()) return true;
  const ColliderState* ca = colliderOf(a);
  const ColliderState* cb = colliderOf(b);
  if (!ca || !cb) return true;
  if (cb->ignoredWith.size() < ca->ignoredWith.size()) std::swap(ca, cb);
  return std::find(ca->ignoredWith.begin(), ca->ignoredWith.end(), cb->owner->handle().get()) == ca->ignoredWith.end();
}

namespace {

// The two colliders of a contact that involves a trigger, or none.
std::optional<std::pair<const ColliderState*, const ColliderState*>> triggerPair(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  if (!fa->IsSensor() && !fb->IsSensor()) return std::nullopt;
  const ColliderState* ca = colliderOf(fa);
  const ColliderState* cb = colliderOf(fb);
  if (!ca || !cb || ca == cb) return std::nullopt;
  return std::make_pair(ca, cb);
}

}  // namespace

void PhysicsWorldState::BeginContact(b2Contact* contact) {
  const auto pair = triggerPair(contact);
  if (!pair) return;
  const auto [ca, cb] = *pair;
  if (++triggerContacts[orderedPair(*ca->owner, *cb->owner)] == 1) {
    triggerEntries.emplace_back(ca->owner->handle(), cb->owner->handle());
  }
}

void PhysicsWorldState::EndContact(b2Contact* contact) {
  const auto pair = triggerPair(contact);
  if (!pair) return;
  auto it = triggerContacts.find(orderedPair(*pair->first->owner, *pair->second->owner));
  if (it != triggerContacts.end() && --it->second <= 0) triggerContacts.erase(it);
}

// Bodies are only destroyed after their joints and fixtures were taken down,
// so these only guard against pointers left behind.
void PhysicsWorldState::SayGoodbye(b2Joint* joint) {
  if (auto* s = reinterpret_cast<JointState*>(joint->GetUserData().pointer)) s->joint = nullptr;
}

void PhysicsWorldState::SayGoodbye(b2Fixture* fixture) {
  if (ColliderState* s = colliderOf(fixture)) {
    const auto at = std::find(s->fixtures.begin(), s->fixtures.end(), fixture);
    if (at != s->fixtures.end()) {
      if (s->fixtureMasses.size() == s->fixtures.size()) s->fixtureMasses.erase(s->fixtureMasses.begin() + (at - s->fixtures.begin()));
      s->fixtures.erase(at);
    }
    s->dirty = true;
  }
}

// ---------------------------------------------------------------- the system

PhysicsSystem::PhysicsSystem(World& world) : world_(world), state_(std::make_shared<PhysicsWorldState>()) {
  world.addSystem(*this);
}

PhysicsSystem::~PhysicsSystem() { world_.removeSystem(*this); }

PhysicsSystem* PhysicsSystem::of(const World& world) { return world.findSystem<PhysicsSystem>(); }

Vec2 PhysicsSystem::gravity() const { return fromB2(state_->b2world.GetGravity()); }

void PhysicsSystem::setGravity(Vec2 gravity) {
  state_->b2world.SetGravity(toB2(gravity));
  // Box2D leaves sleeping bodies asleep; a new gravity must move them.
  for (Rigidbody* rb : state_->bodies) rb->state().body->SetAwake(true);
}

void PhysicsSystem::ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
  if (&a == &b) return;
  const HandlePair key = orderedPair(a, b);
  if (ignore) {
    if (state_->ignored.try_emplace(key, a.handle(), b.handle()).second) {
      a.state().ignoredWith.push_back(b.handle().get());
      b.state().ignoredWith.push_back(a.handle().get());
    }
    a.state().ignoring = b.state().ignoring = state_;
  } else if (state_->ignored.erase(key)) {
    std::erase(a.state().ignoredWith, b.handle().get());
    std::erase(b.state().ignoredWith, a.handle().get());
  }
  // Existing contacts are filtered again and new pairs looked for; sleeping
  // bodies resting on each other must wake to notice.
  for (const Collider* c : {&a, &b}) {
    for (b2Fixture* f : c->state().fixtures) {
      f->Refilter();
      f->GetBody()->SetAwake(true);
    }
  }
}

bool PhysicsSystem::isIgnoringCollision(const Collider& a, const Collider& b) const {
  return state_->ignored.contains(orderedPair(a, b));
}

namespace {

int depthOf(const GameObject& o) {
  int depth = 0;
  for (const GameObject* p = o.parent(); p; p = p->parent()) ++depth;
  return depth;
}

// Parents are written before their children, so each child object ends at its
// own body; otherwise in the order the bodies were made. The order only
// changes when bodies come, go or are reparented, so it is mostly sorted already.
void sortParentsFirst(std::vector<Rigidbody*>& bodies) {
  for (Rigidbody* rb : bodies) {
    BodyState& s = rb->state();
    const unsigned changes = rb->transform().parentChanges();
    if (s.depthAtParentChanges != changes) {
      s.depth = depthOf(rb->gameObject());
      s.depthAtParentChanges = changes;
    }
  }
  auto before = [](const Rigidbody* a, const Rigidbody* b) { return a->state().depth < b->state().depth; };
  if (!std::is_sorted(bodies.begin(), bodies.end(), before)) {
    std::stable_sort(bodies.begin(), bodies.end(), before);
  }
}

// The object was placed by code: the body jumps there, keeping its velocity
// and its winding (joint angles count whole turns).
void followObject(BodyState& s, const Transform& t, Pose pose) {
  teleport(s.physics->b2world, s.body, toB2(pose.position), nearestAngle(s.body->GetAngle(), pose.rotation));
  s.placed = t.worldPlacement();
  s.placedChanges = t.changes();
}

// Velocities that bring the body to its targets in one step of length h.
void startMove(PhysicsWorldState& physics, Rigidbody& rb, float h) {
  BodyState& s = rb.state();
  b2Body* b = s.body;
  if (b->GetType() == b2_staticBody) {
    // A static body does not move by velocity: it is placed.
    Transform& t = rb.transform();
    if (s.targetPosition) t.setPosition({s.targetPosition->x, s.targetPosition->y, t.position().z});
    if (s.targetRotation) t.setRotation(*s.targetRotation);
    followObject(s, t, poseOf(t));
    s.targetPosition.reset();
    s.targetRotation.reset();
    return;
  }
  const bool dynamic = b->GetType() == b2_dynamicBody;
  s.linearBeforeMove = b->GetLinearVelocity();
  s.angularBeforeMove = b->GetAngularVelocity();
  const float a0 = b->GetAngle();
  float aNext = a0 + h * b->GetAngularVelocity();
  if (s.targetRotation) {
    aNext = nearestAngle(a0, *s.targetRotation);
    float w = (aNext - a0) / h;
    if (dynamic && !b->IsFixedRotation()) {
      // The step adds torque and then damps; start where that ends on w.
      const b2Vec2 c = b->GetLocalCenter();
      const float centralInertia = b->GetInertia() - b->GetMass() * b2Dot(c, c);
      const float invI = centralInertia > 0 ? 1.0f / centralInertia : 0.0f;
      w = w * (1.0f + h * b->GetAngularDamping()) - h * invI * s.pendingTorque;
    }
    b->SetAngularVelocity(w);
    s.restoreAngular = true;
  }
  if (s.targetPosition) {
    // Box2D moves the centre of mass; the target is the body's origin.
    const b2Vec2 centreNext = toB2(*s.targetPosition) + b2Mul(b2Rot(aNext), b->GetLocalCenter());
    b2Vec2 v = (1.0f / h) * (centreNext - b->GetWorldCenter());
    if (dynamic) {
      // The step adds gravity and force and then damps; start where that ends on v.
      const float invMass = b->GetMass() > 0 ? 1.0f / b->GetMass() : 0.0f;
      const b2Vec2 accel = b->GetGravityScale() * physics.b2world.GetGravity() + invMass * s.pendingForce;
      v = (1.0f + h * b->GetLinearDamping()) * v - h * accel;
    }
    b->SetLinearVelocity(v);
    s.restoreLinear = true;
  }
  s.targetPosition.reset();
  s.targetRotation.reset();
}

void finishStep(Rigidbody& rb) {
  BodyState& s = rb.state();
  b2Body* b = s.body;
  if (s.restoreLinear) b->SetLinearVelocity(s.linearBeforeMove);
  if (s.restoreAngular) b->SetAngularVelocity(s.angularBeforeMove);
  s.restoreLinear = s.restoreAngular = false;
  s.pendingForce.SetZero();
  s.pendingTorque = 0;
  if (b->GetType() == b2_staticBody) return;
  Transform& t = rb.transform();
  t.setWorldPose(fromB2(b->GetPosition()), b->GetAngle() * RadToDeg);
  // What the object reads back, so the next step can tell a move by code.
  s.placed = t.worldPlacement();
  s.placedChanges = t.changes();
}

}  // namespace

void PhysicsSystem::physicsStep(World& world, double step) {
  PhysicsWorldState& ps = *state_;
  const float h = static_cast<float>(step);
  if (h <= 0) return;

  // Nothing below adds or removes bodies.
  sortParentsFirst(ps.bodies);
  for (Rigidbody* rb : ps.bodies) {
    BodyState& s = rb->state();
    // A body on its way out leaves the simulation now, not at the end of the
    // frame: a level cleared between frames never fights the one built in its place.
    if (rb->gameObject().isDestroyRequested()) {
      if (s.body && s.body->IsEnabled()) s.body->SetEnabled(false);
      continue;
    }
    const Transform& t = rb->transform();
    if (t.changes() == s.placedChanges) continue;  // as the physics left it
    const Pose pose = poseOf(t);
    const Pose placed = poseOf(s.placed);
    if (pose.position != placed.position || pose.rotation != placed.rotation) followObject(s, t, pose);
    s.placedChanges = t.changes();
  }
  for (Rigidbody* rb : ps.bodies) {
    const BodyState& s = rb->state();
    if (s.targetPosition || s.targetRotation) startMove(ps, *rb, h);
  }
  for (size_t i = 0; i < ps.colliders.size(); ++i) syncCollider(ps, *ps.colliders[i]);
  for (size_t i = 0; i < ps.joints.size(); ++i) syncJoint(ps, *ps.joints[i]);

  ps.b2world.Step(h, 8, 3);

  for (Rigidbody* rb : ps.bodies) finishStep(*rb);

  const auto entries = std::exchange(ps.triggerEntries, {});
  for (const auto& entry : entries) {
    const auto& ha = entry.first;  // named, not bound: older compilers cannot capture bindings
    const auto& hb = entry.second;
    auto present = [&] {
      return ha->object && hb->object && static_cast<Collider*>(ha->object)->isActiveAndEnabled() &&
             static_cast<Collider*>(hb->object)->isActiveAndEnabled();
    };
    if (!present()) continue;
    world.sendTriggerEnter(static_cast<Collider*>(ha->object)->gameObject(), *static_cast<Collider*>(hb->object));
    if (!present()) continue;
    world.sendTriggerEnter(static_cast<Collider*>(hb->object)->gameObject(), *static_cast<Collider*>(ha->object));
  }
}

}  // namespace engine
