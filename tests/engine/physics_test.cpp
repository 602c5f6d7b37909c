// Physics: bodies, shapes, contacts, triggers and joints, driven one fixed
// step per frame (world.frame(0.02) runs exactly one physics step).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/log/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/register_physics_types.h"
#include "engine/physics/rigidbody.h"

using engine::BodyType;
using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::CapsuleDirection;
using engine::CircleCollider;
using engine::Collider;
using engine::DistanceJoint;
using engine::EdgeCollider;
using engine::FixedJoint;
using engine::ForceMode;
using engine::GameObject;
using engine::HingeJoint;
using engine::PhysicsMaterial;
using engine::PhysicsSystem;
using engine::PolygonCollider;
using engine::Rigidbody;
using engine::Vec2;
using engine::Vec3;
using engine::World;

namespace {

// One frame of this length is one physics step, so frame counts below read as time: run(50) is one
// second.
constexpr double Step = 0.02;
// The size of the downward acceleration; y points up, so the expected values subtract it.
constexpr double Gravity = 9.81;

// Keeps a line for each trigger entry its object is told of. Nothing is filtered or merged, so the
// length of the list is the number of callbacks.
class TriggerProbe : public engine::Component {
public:
  std::vector<const Collider*> entered;
  bool deactivateWhatEnters = false;  // as a pickup that takes what touches it

protected:
  void onTriggerEnter(Collider& other) override {
    entered.push_back(&other);
    // Comes after the entry is recorded, so the probe that took the object still counts it.
    if (deactivateWhatEnters) other.gameObject().setActive(false);
  }
};

// Declared first in fixtures, so the types exist before any member adds a component.
struct Registered {
  // Runs for each fixture, so within one process the same types are registered many times over.
  Registered() {
    engine::registerPhysicsTypes();
    engine::typeRegistry().component<TriggerProbe>("PhysicsTestTriggerProbe");
  }
};

// The tolerance holds for each axis by itself; a tolerance of 0 asks for exact equality.
void expectNear(Vec2 actual, Vec2 expected, double tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// A world with physics and the helpers that build small scenes in it.
class Scene {
protected:
  // Members are built in this order and destroyed in reverse: types first, then the world, then
  // the physics that refers to it. At the end the physics system goes before the world does.
  Registered registered;
  World world;
  PhysicsSystem physics{world};

  // The position is local, so with a parent it counts from the parent. The object is active from
  // the start, and components added to it go live at once.
  GameObject& place(const char* name, Vec2 position, GameObject* parent = nullptr) {
    GameObject& o = world.createObject(name, parent);
    o.transform().setLocalPosition(position);
    return o;
  }
  Rigidbody& body(GameObject& o, float mass = 1) {
    auto& rb = o.addComponent<Rigidbody>();
    rb.setMass(mass);
    return rb;
  }
  BoxCollider& box(GameObject& o, Vec2 size) {
    auto& b = o.addComponent<BoxCollider>();
    b.setSize(size);
    return b;
  }
  // Static, with its top at y = 0.
  BoxCollider& floor(float width = 40) { return box(place("floor", {0, -0.5f}), {width, 1}); }
  // A rigid box hanging off the world by a hinge at its left end, level at the start.
  HingeJoint& pendulum(GameObject& bar, float lower, float upper) {
    // Expects a bar at rotation 0. The anchor is half the bar's length left of its centre, in the
    // bar's own space, and with no connected body the hinge holds to the world. Gravity pulls the
    // free end down, which turns the bar clockwise while the joint angle grows: at an angle of 40
    // the bar's rotation is -40.
    body(bar);
    box(bar, {1, 0.2f});
    auto& hinge = bar.addComponent<HingeJoint>();
    hinge.setAnchor({-0.5f, 0});
    hinge.setUseLimits(true);
    // In degrees of joint angle. The joint itself is made at the next physics step, so a caller
    // can still choose a connected body after this returns.
    hinge.setLimits(lower, upper);
    return hinge;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.frame(Step);
  }
};

// These fixtures differ only in the suite name their tests are listed under. Scene is a protected
// base, which the classes GoogleTest derives for the tests can still reach.
class PhysicsBody : public ::testing::Test, protected Scene {};
class PhysicsCollider : public ::testing::Test, protected Scene {};
class PhysicsJoint : public ::testing::Test, protected Scene {};
class PhysicsLifecycle : public ::testing::Test, protected Scene {};
class PhysicsTriggerEntries : public ::testing::Test, protected Scene {};

// Base for the table-driven suites. Each suite still derives a class of its own, because
// GoogleTest takes the suite's name and its instantiations from the class.
template <class Case>
class PhysicsCases : public ::testing::TestWithParam<Case>, protected Scene {};

// ================================================================ bodies

struct FallCase {
  const char* name;
  float gravityScale;
  float drag;
  Vec2 startVelocity;
  int steps;
};

void PrintTo(const FallCase& c, std::ostream* out) { *out << c.name; }

class PhysicsFall : public PhysicsCases<FallCase> {};

// Box2D integrates semi-implicitly: each step the velocity takes the step's
// gravity and then the damping, and the body moves by the new velocity.
TEST_P(PhysicsFall, FollowsSemiImplicitEuler) {
  const FallCase& c = GetParam();
  GameObject& o = place("faller", {0, 0});
  Rigidbody& rb = body(o);
  box(o, {1, 1});
  rb.setGravityScale(c.gravityScale);
  rb.setDrag(c.drag);
  rb.setVelocity(c.startVelocity);

  // The expected path is worked out in double, beside the engine's float one, so rounding in the
  // check itself stays far below the tolerances.
  double vx = c.startVelocity.x, vy = c.startVelocity.y, x = 0, y = 0;
  for (int i = 0; i < c.steps; ++i) {
    world.frame(Step);
    // The factor for one step: a drag of 2 gives 1 / 1.04 = 0.962, no drag gives exactly 1.
    const double damping = 1.0 / (1.0 + Step * c.drag);
    vx *= damping;
    // Velocity before position, and the order matters. In free fall the first step gives vy =
    // -0.196 and y = -0.0039; after 50 steps y is -5.003, where the exact parabola gives -4.905.
    // The gap is far wider than the tolerance, so another integration order would fail.
    vy = (vy - Step * c.gravityScale * Gravity) * damping;
    x += Step * vx;
    y += Step * vy;
  }
  expectNear(rb.position(), {float(x), float(y)}, 2e-3, "position");
  expectNear(rb.velocity(), {float(vx), float(vy)}, 1e-3, "velocity");
  expectNear(o.transform().position().xy(), rb.position(), 1e-5, "the object follows its body");
}

const FallCase fallCases[] = {
    {"FreeFall", 1, 0, {0, 0}, 50},
    {"HalfGravity", 0.5f, 0, {0, 0}, 50},
    {"NoGravityKeepsItsSpeed", 0, 0, {2, 3}, 30},
    {"DragSlowsTheFall", 1, 2, {0, 0}, 50},
    {"DragSlowsAThrow", 0, 1, {4, 0}, 40},
};
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsFall, ::testing::ValuesIn(fallCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// One push and the motion it must leave. An empty atPoint pushes without a point of attack, and a
// zero force or torque is not applied at all.
struct MassCase {
  const char* name;
  ForceMode mode;
  Vec2 force;
  std::optional<Vec2> atPoint;
  float torque;
  float mass;
  Vec2 boxSize;  // none when zero
  bool freezeRotation;
  Vec2 velocity;          // after the push
  float angularVelocity;  // degrees per second
};

void PrintTo(const MassCase& c, std::ostream* out) { *out << c.name; }

class PhysicsMass : public PhysicsCases<MassCase> {};

// The mass is the one set, whatever the shapes; they only spread it (a box of
// mass 4 and side 1 has the rotational inertia 4 * (1 + 1) / 12 = 2/3).
TEST_P(PhysicsMass, TheSetMassDecidesHowAPushMovesIt) {
  const MassCase& c = GetParam();
  GameObject& o = place("body", {0, 0});
  auto& rb = o.addComponent<Rigidbody>();
  if (c.boxSize.x > 0) box(o, c.boxSize);
  rb.setMass(c.mass);  // after the shape: the live body takes it
  rb.setGravityScale(0);
  // With gravity and angular drag off, nothing but the push changes the motion, so the expected
  // values are plain quotients of push and mass or inertia.
  rb.setAngularDrag(0);
  rb.setFreezeRotation(c.freezeRotation);
  // The push then meets a body that has already been through a step with these settings.
  world.frame(Step);

  // The point decides which call is made; the torque below comes on top of either, in the same
  // mode.
  if (c.atPoint) {
    rb.addForceAtPosition(c.force, *c.atPoint, c.mode);
  } else if (c.force.x != 0 || c.force.y != 0) {
    rb.addForce(c.force, c.mode);
  }
  if (c.torque != 0) rb.addTorque(c.torque, c.mode);
  world.frame(Step);
  expectNear(rb.velocity(), c.velocity, 1e-4, "velocity after the push");
  EXPECT_NEAR(rb.angularVelocity(), c.angularVelocity, 1e-2);

  // A force that stayed on would add to the speed again: in ForceActsOverOneStep the velocity
  // would go from 0.05 to 0.1.
  world.frame(Step);
  expectNear(rb.velocity(), c.velocity, 1e-4, "a force acts for one step only");
  EXPECT_NEAR(rb.angularVelocity(), c.angularVelocity, 1e-2);
  if (c.freezeRotation) {
    // Exact, since a frozen body must not turn even by a rounding error.
    EXPECT_EQ(o.transform().rotation(), 0);
  }
}

constexpr float RadPerSecond = engine::RadToDeg;
const MassCase massCases[] = {
    {"ImpulseOnMassFour", ForceMode::Impulse, {2, 0}, {}, 0, 4, {1, 1}, false, {0.5f, 0}, 0},
    {"ImpulseIgnoresTheShapeSize", ForceMode::Impulse, {2, 0}, {}, 0, 4, {3, 2}, false, {0.5f, 0}, 0},
    {"ImpulseOnABodyWithoutShapes", ForceMode::Impulse, {2, 0}, {}, 0, 4, {0, 0}, false, {0.5f, 0}, 0},
    {"ForceActsOverOneStep", ForceMode::Force, {10, 0}, {}, 0, 4, {1, 1}, false, {10 * 0.02f / 4, 0}, 0},
    {"AngularImpulseUsesTheInertiaOfTheSetMass", ForceMode::Impulse, {}, {}, 1, 4, {1, 1}, false, {},
     1.5f * RadPerSecond},
    {"TorqueActsOverOneStep", ForceMode::Force, {}, {}, 2, 4, {1, 1}, false, {}, 2 * 0.02f / (2.0f / 3) * RadPerSecond},
    {"ImpulseAtAPointAlsoTurns", ForceMode::Impulse, {0, 1}, Vec2{0.5f, 0}, 0, 4, {1, 1}, false, {0, 0.25f},
     0.75f * RadPerSecond},
    {"FrozenRotationIgnoresTorque", ForceMode::Impulse, {0, 1}, Vec2{0.5f, 0}, 1, 4, {1, 1}, true, {0, 0.25f}, 0},
};
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsMass, ::testing::ValuesIn(massCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PhysicsBody, AngularVelocityIsInDegreesPerSecond) {
  GameObject& o = place("spinner", {0, 0});
  Rigidbody& rb = body(o);
  box(o, {1, 1});
  rb.setGravityScale(0);
  rb.setAngularDrag(0);
  rb.setAngularVelocity(90);
  EXPECT_NEAR(rb.angularVelocity(), 90, 1e-3);
  // 10 steps are 0.2 s, so 90 degrees per second make 18 degrees, on the body and on its object
  // alike.
  run(10);
  EXPECT_NEAR(rb.rotation(), 18, 1e-2);
  EXPECT_NEAR(o.transform().rotation(), 18, 1e-2);
}

// A body in some state of motion that is then sent to a target. The velocities are set before the
// first step, so gravity and drag have acted on them by the time of the move.
struct MoveCase {
  const char* name;
  BodyType type;
  Vec2 velocity;
  float angularVelocity;
  float drag;
  Vec2 colliderOffset;  // puts the centre of mass off the origin
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class PhysicsMove : public PhysicsCases<MoveCase> {};

TEST_P(PhysicsMove, ReachesTheTargetInOneStepAndGoesOnAsBefore) {
  const MoveCase& c = GetParam();
  GameObject& o = place("mover", {0, 0});
  Rigidbody& rb = body(o);
  // The offset shifts the box, and the centre of mass with it, away from the object's origin. The
  // target is meant for the origin, so a move that also turns must still bring the origin there.
  box(o, {0.5f, 0.5f}).setOffset(c.colliderOffset);
  rb.setBodyType(c.type);
  rb.setDrag(c.drag);
  rb.setAngularDrag(c.drag);
  rb.setVelocity(c.velocity);
  rb.setAngularVelocity(c.angularVelocity);
  // Runs before the values are read, so what the move has to preserve is the motion of a body
  // under way.
  world.frame(Step);

  // Far for one step: covering it in 0.02 s takes 50 units per second along x, and the 20 degrees
  // below take 1000 degrees per second. Any of that left over would show at once.
  const Vec2 target = rb.position() + Vec2{1, 0.5f};
  const float targetRotation = rb.rotation() + 20;
  const Vec2 velocityBefore = rb.velocity();
  const float angularBefore = rb.angularVelocity();
  rb.movePosition(target);
  rb.moveRotation(targetRotation);
  world.frame(Step);

  expectNear(rb.position(), target, 1e-3, "body");
  expectNear(o.transform().position().xy(), target, 1e-3, "object");
  EXPECT_NEAR(rb.rotation(), targetRotation, 0.05);
  EXPECT_NEAR(o.transform().rotation(), targetRotation, 0.05);
  // The step of the move adds neither gravity nor drag to the velocity. One step of gravity would
  // change it by 0.196 and a drag of 3 would divide it by 1.06, both well outside the tolerance.
  expectNear(rb.velocity(), velocityBefore, 1e-3, "the move leaves no velocity of its own");
  EXPECT_NEAR(rb.angularVelocity(), angularBefore, 0.05);
}

const MoveCase moveCases[] = {
    {"DynamicUnderGravity", BodyType::Dynamic, {0, 0}, 0, 0, {0, 0}},
    {"DynamicAlreadyMoving", BodyType::Dynamic, {2, -1}, 45, 0, {0, 0}},
    {"DynamicWithDrag", BodyType::Dynamic, {1, 0}, 30, 3, {0, 0}},
    {"DynamicWithItsMassOffTheOrigin", BodyType::Dynamic, {0, 0}, 0, 0, {0.5f, 0.25f}},
    {"Kinematic", BodyType::Kinematic, {0, 0}, 0, 0, {0, 0}},
    {"KinematicAlreadyMoving", BodyType::Kinematic, {0, -1}, 90, 0, {0, 0}},
    {"Static", BodyType::Static, {0, 0}, 0, 0, {0, 0}},
};
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsMove, ::testing::ValuesIn(moveCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PhysicsBody, KinematicBodyCarriesADynamicOneAndIgnoresGravity) {
  GameObject& p = place("platform", {0, 0});
  Rigidbody& platform = body(p);
  box(p, {4, 0.5f});
  platform.setBodyType(BodyType::Kinematic);
  platform.setVelocity({0, 1});
  // The platform's top is at 0.25 and the crate is 0.5 from centre to bottom, so it would rest at
  // 0.75 and starts 0.05 above that.
  GameObject& c = place("crate", {0, 0.8f});
  // Fifty times the platform's set mass, so any push back on a kinematic body would be plain to
  // see.
  Rigidbody& crate = body(c, 50);
  box(c, {1, 1});
  run(50);
  EXPECT_NEAR(platform.position().y, 1.0, 1e-3) << "neither gravity nor the crate slows it";
  EXPECT_NEAR(platform.velocity().y, 1.0, 1e-5);
  EXPECT_NEAR(crate.position().y, 1.0 + 0.25 + 0.5, 0.03) << "the crate rides on it";
}

TEST_F(PhysicsBody, StaticBodyStaysPutWhateverPushesIt) {
  GameObject& s = place("block", {1, 2});
  Rigidbody& block = body(s);
  box(s, {2, 1});
  block.setBodyType(BodyType::Static);
  GameObject& c = place("crate", {1, 4});
  Rigidbody& crate = body(c);
  box(c, {1, 1});
  // Force, impulse and velocity are all tried, and the zero tolerances below demand that none
  // leaves a trace.
  block.addForce({100, 100});
  block.addForce({100, 100}, ForceMode::Impulse);
  block.setVelocity({5, 5});
  // The crate has 1 unit to fall, about 23 steps, and the rest is time to settle.
  run(80);
  expectNear(block.position(), {1, 2}, 0, "static");
  expectNear(block.velocity(), {0, 0}, 0, "static");
  EXPECT_NEAR(crate.position().y, 2 + 0.5 + 0.5, 0.03) << "the crate landed on it";
}

TEST_F(PhysicsBody, ObjectMovedByCodeTakesItsBodyAlong) {
  floor();
  GameObject& c = place("crate", {0, 0.5f});
  Rigidbody& crate = body(c);
  box(c, {1, 1});
  run(60);
  // Moves the object and not the body; the next step has to take the new place over from the
  // transform.
  c.transform().setPosition({5, 3});
  world.frame(Step);
  EXPECT_NEAR(crate.position().x, 5, 1e-4);
  // One step from rest falls 9.81 * 0.02 * 0.02 = 0.004. Speed left from before or a missed step
  // would give another height.
  EXPECT_NEAR(crate.position().y, 3 - Gravity * Step * Step, 1e-3) << "falls from where it was put";
  run(100);
  expectNear(c.transform().position().xy(), {5, 0.5f}, 0.03, "lands below the new place");
}

// Parents are written back before their children: a child object with its
// own body ends at that body, even when its body was made before the parent's.
TEST_F(PhysicsBody, ChildBodyObjectEndsAtItsOwnBody) {
  GameObject& parent = place("parent", {0, 0});
  GameObject& child = place("child", {2, 0}, &parent);
  // Added before the parent's body on purpose, so that the order of creation is the opposite of
  // the order in the tree.
  Rigidbody& childBody = body(child);
  box(child, {0.5f, 0.5f});
  Rigidbody& parentBody = body(parent);
  box(parent, {0.5f, 0.5f});
  childBody.setGravityScale(0);
  parentBody.setGravityScale(0);
  parentBody.setAngularDrag(0);
  parentBody.setAngularVelocity(90);
  // 90 degrees per second for 0.4 s. A child carried along by the parent's transform would end
  // near (1.62, 1.18) instead of (2, 0).
  run(20);
  EXPECT_NEAR(parent.transform().rotation(), 36, 0.01);
  expectNear(childBody.position(), {2, 0}, 1e-4, "the child body is not dragged round");
  expectNear(child.transform().position().xy(), childBody.position(), 1e-4, "object at its body");
  EXPECT_NEAR(child.transform().rotation(), 0, 1e-3);
}

TEST_F(PhysicsBody, BouncinessThrowsItBackUp) {
  floor();
  PhysicsMaterial rubber;
  // Only the ball gets this material. Box2D takes the larger bounciness of a touching pair, so the
  // floor's value cannot weaken the bounce.
  rubber.bounciness = 1;
  GameObject& b = place("ball", {0, 2});
  body(b);
  auto& ball = b.addComponent<CircleCollider>();
  ball.setRadius(0.25f);
  ball.setMaterial(&rubber);
  float highestAfterBounce = -1;
  bool bounced = false;
  for (int i = 0; i < 100; ++i) {
    world.frame(Step);
    const auto* rb = b.getComponent<Rigidbody>();
    // Heights count only from the first upward speed on; otherwise the start at 2 would itself
    // pass for the highest point after the bounce.
    if (rb->velocity().y > 0) bounced = true;
    if (bounced) highestAfterBounce = std::max(highestAfterBounce, rb->position().y);
  }
  EXPECT_TRUE(bounced);
  // The bounce need not bring back the full height of 2, only most of it.
  EXPECT_GT(highestAfterBounce, 1.6f);
}

// An empty friction means that no material is set there at all, which is not the same as a
// friction of 0.
struct FrictionCase {
  const char* name;
  std::optional<float> colliderFriction;
  std::optional<float> bodyFriction;
  std::optional<float> bodyFrictionWhileSliding;
  bool stops;
};

void PrintTo(const FrictionCase& c, std::ostream* out) { *out << c.name; }

class PhysicsFriction : public PhysicsCases<FrictionCase> {};

// The floor has the default material (friction 0.4); Box2D mixes the two
// frictions as the root of their product, so a frictionless side slides.
TEST_P(PhysicsFriction, SlidingCrateStopsOnlyWithFriction) {
  const FrictionCase& c = GetParam();
  floor();
  PhysicsMaterial onCollider, onBody, later;
  // The 0 for an empty value is never used, because the material is handed over only when the case
  // gives a value.
  onCollider.friction = c.colliderFriction.value_or(0);
  onBody.friction = c.bodyFriction.value_or(0);
  later.friction = c.bodyFrictionWhileSliding.value_or(0);
  GameObject& o = place("crate", {0, 0.5f});
  Rigidbody& crate = body(o);
  BoxCollider& shape = box(o, {1, 1});
  if (c.colliderFriction) shape.setMaterial(&onCollider);
  if (c.bodyFriction) crate.setMaterial(&onBody);
  crate.setVelocity({3, 0});
  // With a friction of 0.4 the crate loses 3.92 units per second each second, so after 5 steps it
  // still slides at about 2.6. That is the moment at which the body's material is changed.
  run(5);
  if (c.bodyFrictionWhileSliding) crate.setMaterial(&later);
  // Sliding from 3 to rest takes about 0.77 s, or 39 steps, so 60 in all are enough to stop.
  // Without friction from step 5 on, about 2.6 is left, above the limit of 2.
  run(55);
  if (c.stops) {
    EXPECT_NEAR(crate.velocity().x, 0, 0.05);
  } else {
    EXPECT_GT(crate.velocity().x, 2.0f);
  }
}

const FrictionCase frictionCases[] = {
    {"DefaultFrictionStopsIt", {}, {}, {}, true},
    {"FrictionlessBodySlides", {}, 0.0f, {}, false},
    {"ColliderMaterialOverridesTheBodys", 1.0f, 0.0f, {}, true},
    {"BodyMaterialChangedWhileSliding", {}, {}, 0.0f, false},
    {"ColliderMaterialKeptWhenTheBodysChanges", 0.0f, {}, 1.0f, false},
};
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsFriction, ::testing::ValuesIn(frictionCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// ================================================================ shapes

enum class Shape { Box, Circle, Capsule, Triangle };

// A single shape to be dropped on flat ground. The size is not read for the triangle, whose points
// are fixed, and the direction counts for capsules only.
struct RestCase {
  const char* name;
  Shape shape;
  Vec2 size;  // a circle's radius in x
  CapsuleDirection direction;
  Vec3 scale;
  Vec2 offset;
  bool edgeGround;
  float height;  // of the object above the ground, worked out by hand
};

void PrintTo(const RestCase& c, std::ostream* out) { *out << c.name; }

class PhysicsResting : public PhysicsCases<RestCase> {};

// Box2D keeps resting shapes a few millimetres from what they rest on (its
// skin), well inside the tolerance; rotation is frozen so only the extent
// below the object decides the height.
TEST_P(PhysicsResting, SettlesWithItsLowestPointOnTheGround) {
  const RestCase& c = GetParam();
  if (c.edgeGround) {
    // The chain has a point at x = 0, right below the falling shape, so the shape comes to rest
    // where two edges meet.
    place("ground", {0, 0}).addComponent<EdgeCollider>().setPoints({{-20, 0}, {0, 0}, {20, 0}});
  } else {
    floor();
  }
  // Starts 0.05 above its resting height, so it has to fall and land and does not pass by merely
  // staying where it was put.
  GameObject& o = place("shape", {0, c.height + 0.05f});
  o.transform().setLocalScale(c.scale);
  Rigidbody& rb = body(o);
  rb.setFreezeRotation(true);
  Collider* collider = nullptr;
  // Each shape sets the collider; a new enumerator needs a case here, as the pointer is used right
  // after the switch.
  switch (c.shape) {
    case Shape::Box: collider = &box(o, c.size); break;
    case Shape::Circle: {
      auto& circle = o.addComponent<CircleCollider>();
      circle.setRadius(c.size.x);
      collider = &circle;
      break;
    }
    case Shape::Capsule: {
      auto& capsule = o.addComponent<CapsuleCollider>();
      capsule.setSize(c.size);
      capsule.setDirection(c.direction);
      collider = &capsule;
      break;
    }
    case Shape::Triangle: {
      auto& triangle = o.addComponent<PolygonCollider>();
      // Not symmetrical, and listed counter-clockwise. A scale with one negative axis turns that
      // order round, which is what the mirrored cases try.
      triangle.setPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}});
      collider = &triangle;
      break;
    }
  }
  collider->setOffset(c.offset);
  run(100);
  EXPECT_NEAR(o.transform().position().y, c.height, 0.02);
  EXPECT_NEAR(o.transform().position().x, 0, 0.01);
  EXPECT_NEAR(rb.velocity().length(), 0, 0.02);
}

const RestCase restCases[] = {
    {"BoxOnAStaticBox", Shape::Box, {1, 2}, {}, {1, 1, 1}, {0, 0}, false, 1.0f},
    {"BoxWithAnOffset", Shape::Box, {1, 1}, {}, {1, 1, 1}, {0, 0.5f}, false, 0.0f},
    {"ScaledBox", Shape::Box, {1, 1}, {}, {3, 0.5f, 1}, {0, 0}, false, 0.25f},
    {"ScaledCircle", Shape::Circle, {0.25f, 0}, {}, {2, 2, 1}, {0, 0}, false, 0.5f},
    {"VerticalCapsule", Shape::Capsule, {0.75f, 2.6f}, CapsuleDirection::Vertical, {1, 1, 1}, {0, 0}, false, 1.3f},
    {"HorizontalCapsule", Shape::Capsule, {2.6f, 0.75f}, CapsuleDirection::Horizontal, {1, 1, 1}, {0, 0}, false,
     0.375f},
    {"Triangle", Shape::Triangle, {}, {}, {1, 1, 1}, {0, 0}, false, 0.5f},
    {"MirroredTriangle", Shape::Triangle, {}, {}, {-1, 1, 1}, {0, 0}, false, 0.5f},
    {"TriangleUpsideDown", Shape::Triangle, {}, {}, {1, -1, 1}, {0, -1}, false, -0.5f},
    {"CircleOnAnEdgeChain", Shape::Circle, {0.5f, 0}, {}, {1, 1, 1}, {0, 0}, true, 0.5f},
    {"BoxOnAnEdgeChain", Shape::Box, {1, 1}, {}, {1, 1, 1}, {0, 0}, true, 0.5f},
};
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsResting, ::testing::ValuesIn(restCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The parent has the body and the child the only shape; the offset is in the child's space, so the
// parent's scale and rotation act on it too.
struct JoinCase {
  const char* name;
  Vec3 parentScale;
  float parentRotation;
  Vec2 childPosition;
  Vec2 offset;
  bool trigger;
  Vec2 centreOfMass;  // worked out by hand; the parent stands at (2, 3)
};

void PrintTo(const JoinCase& c, std::ostream* out) { *out << c.name; }

class PhysicsChildCollider : public PhysicsCases<JoinCase> {};

TEST_P(PhysicsChildCollider, ShapesTheBodyOfItsParent) {
  const JoinCase& c = GetParam();
  GameObject& parent = place("parent", {2, 3});
  parent.transform().setLocalScale(c.parentScale);
  parent.transform().setLocalRotation(c.parentRotation);
  // The parent has no collider of its own, so the centre of mass shows exactly where the child's
  // shape was put.
  Rigidbody& rb = body(parent, 2);
  rb.setGravityScale(0);
  GameObject& child = place("child", c.childPosition, &parent);
  BoxCollider& shape = box(child, {0.5f, 0.5f});
  shape.setOffset(c.offset);
  shape.setTrigger(c.trigger);
  world.frame(Step);
  EXPECT_EQ(shape.attachedRigidbody(), &rb);
  expectNear(rb.worldCenterOfMass(), c.centreOfMass, 1e-4, "the body's mass sits in the child's shape");
}

const JoinCase joinCases[] = {
    {"ChildBeside", {1, 1, 1}, 0, {1, 0}, {0, 0}, false, {3, 3}},
    {"ChildWithAnOffset", {1, 1, 1}, 0, {1, 0}, {0, 0.5f}, false, {3, 3.5f}},
    {"TurnedParent", {1, 1, 1}, 90, {1, 0}, {0, 0}, false, {2, 4}},
    {"ScaledParent", {2, 2, 1}, 0, {1, 0}, {0.5f, 0}, false, {5, 3}},
    {"MirroredParentMirrorsTheOffset", {-1, 1, 1}, 0, {0, 0}, {1, 0}, false, {1, 3}},
    {"MirroredParentMirrorsTheChild", {-1, 1, 1}, 0, {1, 0}, {0.5f, 0}, false, {0.5f, 3}},
    {"MirroredAndTurnedParent", {-1, 1, 1}, 90, {0, 0}, {1, 0}, false, {2, 2}},
    {"TriggerChildCarriesNoMass", {1, 1, 1}, 0, {1, 0}, {0, 0}, true, {2, 3}},
};
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsChildCollider, ::testing::ValuesIn(joinCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Two floating bodies, a and b; under a, a holder without a body and under
// it the part with the shape. Where the shape ends up shows in the bodies'
// centres of mass: a body without shapes has its centre at its origin.
struct AttachRig {
  GameObject& a;
  GameObject& b;
  GameObject& holder;
  GameObject& part;
};

struct AttachCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture; all they need comes in
  // through the rig and the world.
  void (*change)(AttachRig&, World&);
  Vec2 centreA, centreB;  // a stands at (0, 0), b at (10, 0)
  const char* owner;      // the object whose body carries the shape
};

void PrintTo(const AttachCase& c, std::ostream* out) { *out << c.name; }

class PhysicsColliderBody : public PhysicsCases<AttachCase> {};

TEST_P(PhysicsColliderBody, FollowsReparentingAndBodiesComingAndGoing) {
  const AttachCase& c = GetParam();
  auto floating = [&](GameObject& o) { body(o).setGravityScale(0); };
  GameObject& a = place("a", {0, 0});
  GameObject& b = place("b", {10, 0});
  floating(a);
  floating(b);
  GameObject& holder = place("holder", {0, 0}, &a);
  GameObject& part = place("part", {1, 0}, &holder);
  BoxCollider& shape = box(part, {0.5f, 0.5f});
  AttachRig rig{a, b, holder, part};
  // Lets the shape join a's body first, so the change has something to undo.
  world.frame(Step);
  c.change(rig, world);
  // Two frames, because a component destroyed between frames lives to the end of the next one. The
  // shape can look for its new body only in the step after that.
  world.frame(Step);
  world.frame(Step);
  expectNear(a.getComponent<Rigidbody>()->worldCenterOfMass(), c.centreA, 1e-4, "a's centre");
  expectNear(b.getComponent<Rigidbody>()->worldCenterOfMass(), c.centreB, 1e-4, "b's centre");
  // Has to stop the test on null, since the next line goes through the pointer.
  ASSERT_NE(shape.attachedRigidbody(), nullptr);
  EXPECT_EQ(shape.attachedRigidbody()->gameObject().name(), c.owner);
}

void addFloatingBody(GameObject& o) { o.addComponent<Rigidbody>().setGravityScale(0); }

const AttachCase attachCases[] = {
    {"PartMovedUnderB", [](AttachRig& r, World&) { r.part.setParent(&r.b, false); }, {0, 0}, {11, 0}, "b"},
    {"HolderMovedUnderB", [](AttachRig& r, World&) { r.holder.setParent(&r.b, false); }, {0, 0}, {11, 0}, "b"},
    {"BodyAddedToTheHolder", [](AttachRig& r, World&) { addFloatingBody(r.holder); }, {0, 0}, {10, 0}, "holder"},
    {"HolderBodyAddedThenDestroyed",
     [](AttachRig& r, World& w) {
       addFloatingBody(r.holder);
       w.frame(Step);
       w.destroy(*r.holder.getComponent<Rigidbody>());
     },
     {1, 0}, {10, 0}, "a"},
    {"HolderBodyDisabledAndBMovedAbove",
     [](AttachRig& r, World& w) {
       addFloatingBody(r.holder);
       // The holder's body takes the shape in this step. It is then disabled just as a moves under
       // b, so a stands at (10, 0), its part at 11, and b above it must not take the shape.
       w.frame(Step);
       r.holder.getComponent<Rigidbody>()->setEnabled(false);
       r.a.setParent(&r.b, false);
     },
     {11, 0}, {10, 0}, "a"},
};
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsColliderBody, ::testing::ValuesIn(attachCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The crate's shape sits on a child object; each change moves where the
// crate's origin comes to rest.
TEST_F(PhysicsCollider, ChangedShapeOrPlacementIsRebuiltBeforeTheNextStep) {
  floor();
  GameObject& o = place("crate", {0, 0.5f});
  body(o).setFreezeRotation(true);
  GameObject& part = place("part", {0, 0}, &o);
  BoxCollider& shape = box(part, {1, 1});
  run(50);
  // The taller box starts 1 unit deep in the floor, since 0.5 - 1.5 = -1, and has to be pushed out
  // until its centre is at half its height, 1.5.
  shape.setSize({1, 3});
  run(60);
  EXPECT_NEAR(o.transform().position().y, 1.5, 0.03);
  // Lifts the box by half its height, so its bottom is level with the crate's origin and the
  // origin sinks to the floor.
  shape.setOffset({0, 1.5f});
  run(60);
  EXPECT_NEAR(o.transform().position().y, 0.0, 0.03);
  // Lowers the whole shape by 1, so the origin comes to rest 1 higher than before.
  part.transform().setLocalPosition({0, -1});
  run(60);
  EXPECT_NEAR(o.transform().position().y, 1.0, 0.03) << "the part moved by code takes the shape along";
  // Part and offset both go back, so the scale below is tried alone: the height is 3 * 0.5 = 1.5
  // and the rest height 0.75.
  part.transform().setLocalPosition({0, 0});
  shape.setOffset({0, 0});
  run(60);
  EXPECT_NEAR(o.transform().position().y, 1.5, 0.03);
  part.transform().setLocalScale({1, 0.5f, 1});
  run(60);
  EXPECT_NEAR(o.transform().position().y, 0.75, 0.03) << "and so does its scale";
}

// Each step's change is below what counts as a new shape; together they are not.
TEST_F(PhysicsCollider, ResizedByTinyStepsTheShapeStillFollows) {
  floor();
  GameObject& o = place("crate", {0, 0.5f});
  body(o).setFreezeRotation(true);
  BoxCollider& shape = box(o, {1, 1});
  run(50);
  // Measured instead of assumed to be 0.5, so the small gap Box2D keeps between resting shapes
  // drops out of the difference.
  const float resting = o.transform().position().y;
  for (int i = 1; i <= 2000; ++i) {
    // Worked out afresh from i, so rounding does not pile up. A single step adds 0.00005 and all
    // 2000 add 0.1. Only a comparison with the size last built, not with the size last asked for,
    // notices such a slow change.
    shape.setSize({1, 1 + 5e-5f * i});
    world.frame(Step);
  }
  run(50);
  // The bottom stays on the floor, so the centre rises by half of the growth.
  EXPECT_NEAR(o.transform().position().y - resting, 0.05, 0.005) << "half of the 0.1 it grew";
}

// ================================================================ triggers

struct TriggerRig {
  // References into the world's objects, valid for as long as the test destroys none of them.
  GameObject& zone;
  Collider& zoneCollider;
  TriggerProbe& zoneProbe;
  GameObject& ball;
  Collider& ballCollider;
  TriggerProbe& ballProbe;
};

class TriggerScene : protected Scene {
protected:
  // A static zone at the origin and a weightless ball (or capsule) beside it.
  TriggerRig rig(bool capsuleBall, bool zoneIsTrigger, bool ballIsTrigger) {
    // The zone has no Rigidbody and reaches from -1 to 1. The ball at x = 4 begins at 3.7, or at
    // 3.25 as a capsule, so nothing touches at the start.
    GameObject& zone = place("zone", {0, 0});
    BoxCollider& zoneBox = box(zone, {2, 2});
    zoneBox.setTrigger(zoneIsTrigger);
    auto& zoneProbe = zone.addComponent<TriggerProbe>();
    GameObject& ball = place("ball", {4, 0});
    // Without gravity it stays where it is put, and once it is still it can fall asleep.
    body(ball).setGravityScale(0);
    Collider* ballCollider = nullptr;
    if (capsuleBall) {
      auto& capsule = ball.addComponent<CapsuleCollider>();
      capsule.setSize({1.5f, 0.5f});
      capsule.setDirection(CapsuleDirection::Horizontal);
      ballCollider = &capsule;
    } else {
      auto& circle = ball.addComponent<CircleCollider>();
      circle.setRadius(0.3f);
      ballCollider = &circle;
    }
    // Goes through the base class, so it applies to whichever shape was built; one of the two
    // branches has set the pointer.
    ballCollider->setTrigger(ballIsTrigger);
    auto& ballProbe = ball.addComponent<TriggerProbe>();
    return {zone, zoneBox, zoneProbe, ball, *ballCollider, ballProbe};
  }
};

// Which of the two is a trigger, which one moves, and the ball's shape. One trigger in the pair is
// enough for both sides to be told.
struct TriggerCase {
  const char* name;
  bool capsuleBall;  // three pieces overlap the zone at once
  bool zoneIsTrigger;
  bool ballIsTrigger;
  bool moveZone;  // onto the ball, which has fallen asleep
};

void PrintTo(const TriggerCase& c, std::ostream* out) { *out << c.name; }

class PhysicsTrigger : public ::testing::TestWithParam<TriggerCase>, protected TriggerScene {};

TEST_P(PhysicsTrigger, EntryIsReportedOnceToBothAfterTheStepItBegan) {
  const TriggerCase& c = GetParam();
  TriggerRig r = rig(c.capsuleBall, c.zoneIsTrigger, c.ballIsTrigger);
  // Apart is always a distance of 4 and together always the same point, whichever of the two
  // moves.
  auto putTogether = [&](bool together) {
    if (c.moveZone) {
      r.zone.transform().setPosition(together ? Vec3{4, 0} : Vec3{0, 0});
    } else {
      r.ball.transform().setPosition(together ? Vec3{0, 0} : Vec3{4, 0});
    }
  };
  // 1.2 s without motion, long enough for Box2D to put the ball to sleep, and proof that nothing
  // is reported from afar.
  run(60);
  EXPECT_TRUE(r.zoneProbe.entered.empty());
  EXPECT_TRUE(r.ballProbe.entered.empty());

  putTogether(true);
  // A single frame: the entry has to arrive in the frame of the step that found it, not one later.
  world.frame(Step);
  // Whole lists are compared, so both the number of entries and the collider named in them must be
  // right: each side is told of the other's.
  const std::vector<const Collider*> ball{&r.ballCollider}, zone{&r.zoneCollider};
  EXPECT_EQ(r.zoneProbe.entered, ball);
  EXPECT_EQ(r.ballProbe.entered, zone);
  run(10);
  EXPECT_EQ(r.zoneProbe.entered.size(), 1u) << "staying inside is not entering again";
  EXPECT_EQ(r.ballProbe.entered.size(), 1u);

  putTogether(false);
  // The separation has to pass through the simulation, or moving back together would look as if
  // the two had never parted.
  run(2);
  putTogether(true);
  world.frame(Step);
  EXPECT_EQ(r.zoneProbe.entered.size(), 2u) << "leaving and coming back enters again";
  EXPECT_EQ(r.ballProbe.entered.size(), 2u);
}

const TriggerCase triggerCases[] = {
    {"BallIntoATriggerZone", false, true, false, false},
    {"CapsuleOfThreePiecesEntersOnce", true, true, false, false},
    {"TriggerBallIntoASolidZone", false, false, true, false},
    {"TwoTriggers", true, true, true, false},
    {"ZoneMovedOntoASleepingBall", true, true, false, true},
};
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsTrigger, ::testing::ValuesIn(triggerCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct ResizeCase {
  const char* name;
  bool growZone;  // else the ball grows
  bool startInside;
};

void PrintTo(const ResizeCase& c, std::ostream* out) { *out << c.name; }

class PhysicsTriggerResize : public ::testing::TestWithParam<ResizeCase>, protected TriggerScene {};

// A shape resized step after step keeps its contacts: what it already
// overlapped is not entered again, what it newly reaches is, asleep or not.
TEST_P(PhysicsTriggerResize, GrowingEntersOnlyWhatItNewlyReaches) {
  const ResizeCase& c = GetParam();
  TriggerRig r = rig(false, true, false);
  // Starting inside, the one expected entry comes during the 60 steps below and the growth must
  // add none. Starting outside, it has to come from the growth.
  if (c.startInside) r.ball.transform().setPosition({0, 0});
  run(60);  // the ball falls asleep
  for (int i = 1; i <= 30; ++i) {
    if (c.growZone) {
      // The casts hold because rig builds the zone with a box and, with false as its first
      // argument, the ball with a circle.
      static_cast<BoxCollider&>(r.zoneCollider).setSize({2 + 0.25f * i, 2 + 0.25f * i});
    } else {
      static_cast<CircleCollider&>(r.ballCollider).setRadius(0.3f + 0.1f * i);
    }
    // The zone's half width is 1 + 0.125 * i and passes the ball's near side at 3.7 around step
    // 22. The ball's radius is 0.3 + 0.1 * i and meets the zone's side, 3 units away, around step
    // 27. Each is then resized further while they overlap.
    world.frame(Step);
  }
  EXPECT_EQ(r.zoneProbe.entered.size(), 1u);
  EXPECT_EQ(r.ballProbe.entered.size(), 1u);
}

const ResizeCase resizeCases[] = {
    {"ZoneGrowsAroundTheBall", true, true},
    {"ZoneGrowsOntoTheBall", true, false},
    {"BallGrowsInsideTheZone", false, true},
    {"BallGrowsIntoTheZone", false, false},
};
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsTriggerResize, ::testing::ValuesIn(resizeCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Entries found in one step are delivered one after the other; once a
// callback switches a collider off, what is left for it is dropped.
TEST_F(PhysicsTriggerEntries, StopOnceACallbackSwitchesTheColliderOff) {
  std::vector<TriggerProbe*> pickups;
  // The two boxes meet at x = 0, so a ball of radius 0.3 placed there overlaps both in the same
  // step.
  for (float x : {-0.5f, 0.5f}) {
    GameObject& pickup = place("pickup", {x, 0});
    box(pickup, {1, 1}).setTrigger(true);
    pickups.push_back(&pickup.addComponent<TriggerProbe>());
    pickups.back()->deactivateWhatEnters = true;
  }
  GameObject& ball = place("ball", {4, 0});
  body(ball).setGravityScale(0);
  ball.addComponent<CircleCollider>().setRadius(0.3f);
  // The ball is already simulated, away from the pickups, before it is moved onto them.
  run(2);
  ball.transform().setPosition({0, 0});  // into both pickups at once
  world.frame(Step);
  EXPECT_FALSE(ball.activeSelf());
  // The sum is checked because nothing here fixes which of the two is told first.
  EXPECT_EQ(pickups[0]->entered.size() + pickups[1]->entered.size(), 1u) << "only one pickup takes the ball";
}

struct TriggerOffCase {
  const char* name;
  // Called with false before the ball is moved in and with true while it lies inside.
  void (*switchTo)(TriggerRig&, bool on);
};

void PrintTo(const TriggerOffCase& c, std::ostream* out) { *out << c.name; }

class PhysicsTriggerOff : public ::testing::TestWithParam<TriggerOffCase>, protected TriggerScene {};

TEST_P(PhysicsTriggerOff, ReportsNothingWhileOffAndEntersWhenBackOn) {
  TriggerRig r = rig(false, true, false);
  // Off before the two overlap, so there is no earlier entry that could hide a missing or a
  // doubled one.
  GetParam().switchTo(r, false);
  r.ball.transform().setPosition({0, 0});
  run(60);  // long enough for the ball to fall asleep inside
  EXPECT_TRUE(r.zoneProbe.entered.empty());
  EXPECT_TRUE(r.ballProbe.entered.empty());

  // The ball has not moved since, so the entry must come from the switching alone, and in the very
  // next step.
  GetParam().switchTo(r, true);
  world.frame(Step);
  EXPECT_EQ(r.zoneProbe.entered.size(), 1u);
  EXPECT_EQ(r.ballProbe.entered.size(), 1u);
}

const TriggerOffCase triggerOffCases[] = {
    {"ZoneColliderDisabled", [](TriggerRig& r, bool on) { r.zoneCollider.setEnabled(on); }},
    {"BallColliderDisabled", [](TriggerRig& r, bool on) { r.ballCollider.setEnabled(on); }},
    {"ZoneObjectDeactivated", [](TriggerRig& r, bool on) { r.zone.setActive(on); }},
    {"BallObjectDeactivated", [](TriggerRig& r, bool on) { r.ball.setActive(on); }},
};
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsTriggerOff, ::testing::ValuesIn(triggerOffCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// ================================================================ ignoring collisions

struct IgnoreRig {
  PhysicsSystem& physics;
  BoxCollider& floor;
  BoxCollider& crate;
};

struct IgnoreCase {
  const char* name;
  void (*atStart)(IgnoreRig&);
  // The number of steps between atStart and later, not the number of a frame counted from anywhere
  // else.
  int laterFrame;
  void (*later)(IgnoreRig&);
  bool fallsThrough;
  bool ignoredAtEnd;
};

void PrintTo(const IgnoreCase& c, std::ostream* out) { *out << c.name; }

class PhysicsIgnore : public PhysicsCases<IgnoreCase> {};

TEST_P(PhysicsIgnore, IgnoredPairsPassThroughEachOther) {
  const IgnoreCase& c = GetParam();
  BoxCollider& floorBox = floor(10);
  // The crate's bottom is 2.5 above the floor, a fall of about 36 steps. A change after 10 steps
  // thus comes before they meet, and one after 80 when the crate is at rest.
  GameObject& o = place("crate", {0, 3});
  body(o);
  IgnoreRig r{physics, floorBox, box(o, {1, 1})};
  c.atStart(r);
  run(c.laterFrame);
  c.later(r);
  run(100);
  if (c.fallsThrough) {
    // Well below the floor, so a crate merely stuck in it does not count as having passed.
    EXPECT_LT(o.transform().position().y, -2);
  } else {
    EXPECT_NEAR(o.transform().position().y, 0.5, 0.03);
  }
  // Asks with the colliders in the other order than ignore gives them: the pair has no first and
  // second.
  EXPECT_EQ(physics.isIgnoringCollision(r.crate, r.floor), c.ignoredAtEnd);
}

void ignore(IgnoreRig& r) { r.physics.ignoreCollision(r.floor, r.crate); }
// Fills the slot of a case that changes nothing at that time, so the test can call both functions
// without looking.
void nothing(IgnoreRig&) {}

const IgnoreCase ignoreCases[] = {
    {"IgnoredPairPassesThrough", &ignore, 10, &nothing, true, true},
    {"NoLongerIgnoredBeforeTheyMeetCollides", &ignore, 10,
     [](IgnoreRig& r) { r.physics.ignoreCollision(r.crate, r.floor, false); }, false, false},
    {"IgnoringOutlivesRebuildingAndReenabling", &ignore, 10,
     [](IgnoreRig& r) {
       r.floor.setSize({10, 1});
       r.floor.setEnabled(false);
       r.floor.setEnabled(true);
       r.crate.setEnabled(false);
       r.crate.setEnabled(true);
     },
     true, true},
    {"IgnoringARestingPairDropsIt", &nothing, 80, &ignore, true, true},
};
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsIgnore, ::testing::ValuesIn(ignoreCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// ================================================================ joints

struct HingeCase {
  const char* name;
  bool mirrored;
  float lower, upper, settled;
  float lower2, upper2, settled2;  // set at run time
};

void PrintTo(const HingeCase& c, std::ostream* out) { *out << c.name; }

class PhysicsHinge : public PhysicsCases<HingeCase> {};

// The bar swings down under gravity until the limit holds it. Mirrored, the
// pivot is at its right end and it swings the other way, yet reports the
// same joint angle and obeys the same limits, as its twin seen in a mirror.
TEST_P(PhysicsHinge, LimitsHoldThePendulumAndChangeAtRunTime) {
  const HingeCase& c = GetParam();
  GameObject& bar = place("bar", {0, 0});
  // The scale is negative before body, box and hinge are added, so the joint is made for a
  // mirrored bar from the start.
  if (c.mirrored) bar.transform().setLocalScale({-1, 1, 1});
  HingeJoint& hinge = pendulum(bar, c.lower, c.upper);
  // Start values beyond any angle, so the first frame replaces both.
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 150; ++i) {
    world.frame(Step);
    lowest = std::min(lowest, hinge.jointAngle());
    highest = std::max(highest, hinge.jointAngle());
  }
  EXPECT_TRUE(hinge.isCreated());
  // The bar starts at 0, which lies below the range 5 to 25. The way from there into the range is
  // allowed, and without the min that case would fail at the start. The 2 degrees are the play of
  // the limit.
  EXPECT_GE(lowest, std::min(c.lower, 0.0f) - 2);
  EXPECT_LE(highest, c.upper + 2);
  EXPECT_NEAR(hinge.jointAngle(), c.settled, 2);
  EXPECT_NEAR(bar.transform().rotation(), c.mirrored ? c.settled : -c.settled, 2) << "as seen in the world";

  // The first pair of cases lowers the upper limit from 40 to 10, so the joint has to lift the bar
  // against gravity. The second moves the range to 50 to 70, above the present 25, and the bar is
  // taken in and then falls on to 70.
  hinge.setLimits(c.lower2, c.upper2);
  run(150);
  // Pushed back from outside, Box2D leaves the angle within its 2 degree slop.
  EXPECT_NEAR(hinge.jointAngle(), c.settled2, 2.5);
}

const HingeCase hingeCases[] = {
    {"SwingsToItsUpperLimit", false, -10, 40, 40, -10, 10, 10},
    {"MirroredSwingsToItsUpperLimit", true, -10, 40, 40, -10, 10, 10},
    {"RangeAboveZero", false, 5, 25, 25, 50, 70, 70},
    {"MirroredRangeAboveZero", true, 5, 25, 25, 50, 70, 70},
};
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsHinge, ::testing::ValuesIn(hingeCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct MotorCase {
  const char* name;
  bool mirrored;
  float speed;
};

void PrintTo(const MotorCase& c, std::ostream* out) { *out << c.name; }

class PhysicsHingeMotor : public PhysicsCases<MotorCase> {};

TEST_P(PhysicsHingeMotor, TurnsTheJointAtItsSpeed) {
  const MotorCase& c = GetParam();
  GameObject& bar = place("bar", {0, 0});
  if (c.mirrored) bar.transform().setLocalScale({-1, 1, 1});
  body(bar);
  box(bar, {1, 0.2f});
  auto& hinge = bar.addComponent<HingeJoint>();  // at the bar's centre: gravity does not turn it
  hinge.setMotor(true, c.speed, 1000);
  // Time for the motor to reach its speed; angle and rotation are measured from here on and not
  // from rest.
  run(5);
  const float angle = hinge.jointAngle();
  const float rotation = bar.transform().rotation();
  run(25);
  // 25 steps are half a second, so 90 degrees per second give 45 and -60 give -30.
  EXPECT_NEAR(hinge.jointAngle() - angle, c.speed * 0.5f, 1);
  // The world turns against the bar, so the bar turns against the joint angle,
  // and the other way round when mirrored.
  EXPECT_NEAR(engine::normalizeAngle(bar.transform().rotation() - rotation), (c.mirrored ? 1 : -1) * c.speed * 0.5f,
              1);
}

const MotorCase motorCases[] = {
    {"Forwards", false, 90},
    {"Backwards", false, -60},
    {"MirroredForwards", true, 90},
};
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsHingeMotor, ::testing::ValuesIn(motorCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// An arm hinged to a pinned shoulder. Turning the whole rig round (as a
// fighter facing the other way) mirrors the arm, and its hinge with it.
TEST_F(PhysicsJoint, TurningTheRigRoundMirrorsItsHinge) {
  GameObject& rig = place("rig", {0, 0});
  GameObject& shoulder = place("shoulder", {0, 0}, &rig);
  Rigidbody& shoulderBody = body(shoulder);
  shoulderBody.setBodyType(BodyType::Static);
  box(shoulder, {0.2f, 0.2f});
  // The bar's left end is at 0.6 - 0.5 = 0.1, on the edge of the shoulder's box and off the rig's
  // origin, so turning the rig round also moves the pivot, to -0.1.
  GameObject& arm = place("arm", {0.6f, 0}, &rig);
  HingeJoint& elbow = pendulum(arm, -10, 40);
  elbow.setConnectedBody(&shoulderBody);
  run(150);
  // Asserted, because the mirroring below means something only if the arm hangs at its limit
  // first.
  ASSERT_NEAR(elbow.jointAngle(), 40, 2);
  ASSERT_NEAR(arm.transform().rotation(), -40, 2);

  // The hanging arm has its centre at about (0.48, -0.32) and should now have it at (-0.48,
  // -0.32), without swinging there.
  rig.transform().setLocalScale({-1, 1, 1});
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 100; ++i) {
    // Watched from the first step after the turn: a hinge kept from the old side would show as an
    // angle outside the limits, even if it settled later.
    world.frame(Step);
    lowest = std::min(lowest, elbow.jointAngle());
    highest = std::max(highest, elbow.jointAngle());
  }
  EXPECT_GE(lowest, -12);
  EXPECT_LE(highest, 42);
  EXPECT_NEAR(elbow.jointAngle(), 40, 2);
  EXPECT_NEAR(arm.transform().rotation(), 40, 2) << "hangs as the mirror image";
  EXPECT_LT(arm.transform().position().x, 0) << "on the shoulder's other side";
}

// A ball held to the origin by a rod, which keeps one length, or with maxDistanceOnly by a rope,
// which only sets the longest.
struct DistanceCase {
  const char* name;
  bool maxDistanceOnly;
  float distance;  // measured at creation when 0
  Vec2 start;      // the fixed point is the origin
  Vec2 velocity;
  int steps;
  float shortest, longest;  // where it ends
};

void PrintTo(const DistanceCase& c, std::ostream* out) { *out << c.name; }

class PhysicsDistance : public PhysicsCases<DistanceCase> {};

TEST_P(PhysicsDistance, KeepsTheBallWithinItsLength) {
  const DistanceCase& c = GetParam();
  GameObject& o = place("ball", c.start);
  Rigidbody& ball = body(o);
  o.addComponent<CircleCollider>().setRadius(0.1f);
  auto& rope = o.addComponent<DistanceJoint>();
  rope.setConnectedAnchor({0, 0});  // a point in the world
  if (c.distance > 0) rope.setDistance(c.distance);
  if (c.maxDistanceOnly) {
    // The flag goes in by reading a record into the joint's fields; the assert ends the case if
    // the record was not accepted.
    engine::ReadContext ctx("test");
    engine::readRecord(engine::Json{{"maxDistanceOnly", true}}, ctx,
                       [&](engine::FieldVisitor& v) { rope.fields(v); });
    ASSERT_TRUE(ctx.errors().empty());
  }
  ball.setVelocity(c.velocity);
  // Without a distance of its own the joint measures one when it is made, here from the ball's
  // start to the origin.
  const float length = c.distance > 0 ? c.distance : c.start.length();
  for (int i = 0; i < c.steps; ++i) {
    world.frame(Step);
    // The longest length is checked at each step, as it holds for rod and rope alike. The shortest
    // is checked at the end only, since a rope may be slack on the way.
    ASSERT_LE(ball.position().length(), length + 0.03f) << "step " << i;
  }
  EXPECT_NEAR(rope.distance(), length, 1e-4);
  EXPECT_GE(ball.position().length(), c.shortest);
  EXPECT_LE(ball.position().length(), c.longest);
}

const DistanceCase distanceCases[] = {
    {"RodKeepsItsLengthWhileSwinging", false, 0, {1.5f, 0}, {0, 0}, 100, 1.47f, 1.53f},
    {"RodStopsItComingCloser", false, 0, {0, -1}, {0, 3}, 10, 0.97f, 1.03f},
    {"RopeLetsItComeCloser", true, 0, {0, -1}, {0, 3}, 10, 0, 0.8f},
    {"RopeCatchesItAtItsLength", true, 2, {0, -0.5f}, {0, 0}, 100, 1.97f, 2.03f},
};
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsDistance, ::testing::ValuesIn(distanceCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PhysicsJoint, FixedJointWeldsTwoBodiesAndHoldsOneToTheWorld) {
  GameObject& a = place("a", {0, 0});
  Rigidbody& first = body(a);
  box(a, {1, 1});
  GameObject& b = place("b", {1, 0});
  Rigidbody& second = body(b);
  box(b, {1, 1});
  b.addComponent<FixedJoint>().setConnectedBody(&first);
  first.setGravityScale(0);
  second.setGravityScale(0);
  GameObject& h = place("held", {5, 0});
  Rigidbody& held = body(h);
  box(h, {1, 1});
  // No connected body is set, so it is held to the world, and with its gravity left on it would
  // fall if the weld failed.
  h.addComponent<FixedJoint>();
  world.frame(Step);
  // The pair's common centre is at (0.5, 0), so this upward push acts 1 unit to its left and turns
  // the pair clockwise, at first by about 2.4 radians per second. A loose joint would let the two
  // drift apart or turn by different amounts.
  first.addForceAtPosition({0, 2}, {-0.5f, 0.5f}, ForceMode::Impulse);
  run(30);
  EXPECT_GT(std::fabs(first.rotation()), 5) << "the push turned the pair";
  EXPECT_NEAR(Vec2::distance(first.position(), second.position()), 1, 0.01);
  EXPECT_NEAR(engine::normalizeAngle(second.rotation() - first.rotation()), 0, 0.5);
  expectNear(held.position(), {5, 0}, 0.01, "welded to the world it does not fall");
  EXPECT_NEAR(held.rotation(), 0, 0.5);
}

// ================================================================ lifecycle

TEST_F(PhysicsLifecycle, DeactivatedBodyLeavesTheWorldAndComesBackFresh) {
  floor();
  // The crate starts on the block and the block on the floor, so taking the block away leaves the
  // crate 1 unit to fall. The ball stands apart and is caught in mid-fall.
  GameObject& block = place("block", {0, 0.5f});
  body(block);
  box(block, {1, 1});
  GameObject& crate = place("crate", {0, 1.5f});
  body(crate);
  box(crate, {1, 1});
  GameObject& ball = place("ball", {5, 3});
  Rigidbody& rb = body(ball);
  box(ball, {1, 1});
  run(10);
  // After 10 steps the speed is about -1.96. The ball must be moving here, or coming back at rest
  // would prove nothing.
  ASSERT_LT(rb.velocity().y, -1);

  block.setActive(false);
  ball.setActive(false);
  EXPECT_FALSE(rb.isSimulated());
  const Vec2 blockPlace = block.transform().position().xy();
  const Vec2 ballPlace = ball.transform().position().xy();
  // Set while nothing is simulated, so the component has to keep it for the body it makes on
  // activation.
  rb.setMass(4);
  run(60);
  expectNear(ball.transform().position().xy(), ballPlace, 0, "an inactive body does not move");
  expectNear(block.transform().position().xy(), blockPlace, 0, "an inactive body does not move");
  EXPECT_NEAR(crate.transform().position().y, 0.5, 0.03) << "nor is it in the way";

  ball.setActive(true);
  // No frame runs between setActive and the checks below: the body is back within the call, and
  // its place, speed and mass can be read at once.
  EXPECT_TRUE(rb.isSimulated());
  expectNear(rb.position(), ballPlace, 1e-5, "comes back where its object is");
  expectNear(rb.velocity(), {0, 0}, 0, "and at rest");
  rb.setGravityScale(0);
  rb.addForce({2, 0}, ForceMode::Impulse);
  EXPECT_NEAR(rb.velocity().x, 0.5, 1e-5) << "with the mass set while it was away";
}

struct FloorGoneCase {
  const char* name;
  // Both ways of standing still are tried, as the shape belongs to the floor's own body in one and
  // to none of its own in the other.
  bool staticBody;  // the floor has a static Rigidbody, else its collider stands alone
  void (*takeAway)(BoxCollider& floor);
};

void PrintTo(const FloorGoneCase& c, std::ostream* out) { *out << c.name; }

class PhysicsFloorGone : public PhysicsCases<FloorGoneCase> {};

// Box2D lets a resting crate fall asleep; it must wake when its floor goes.
TEST_P(PhysicsFloorGone, DropsTheCrateThatSleptOnIt) {
  const FloorGoneCase& c = GetParam();
  BoxCollider& floorBox = floor();
  if (c.staticBody) body(floorBox.gameObject()).setBodyType(BodyType::Static);
  GameObject& crate = place("crate", {0, 0.5f});
  body(crate);
  box(crate, {1, 1});
  // Two seconds at rest, more than the half second Box2D waits before it lets a body sleep.
  run(100);
  ASSERT_NEAR(crate.transform().position().y, 0.5, 0.03);
  c.takeAway(floorBox);
  // 30 steps of free fall are about 1.8 units, from 0.5 to -1.3. A crate left asleep would still
  // be at 0.5.
  run(30);
  EXPECT_LT(crate.transform().position().y, -1);
}

const FloorGoneCase floorGoneCases[] = {
    {"Deactivated", false, [](BoxCollider& f) { f.gameObject().setActive(false); }},
    {"ColliderDisabled", false, [](BoxCollider& f) { f.setEnabled(false); }},
    {"MovedAway", false, [](BoxCollider& f) { f.transform().setPosition({0, -50}); }},
    {"StaticBodyMovedAway", true, [](BoxCollider& f) { f.transform().setPosition({0, -50}); }},
    {"StaticBodyDeactivated", true, [](BoxCollider& f) { f.gameObject().setActive(false); }},
};
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsFloorGone, ::testing::ValuesIn(floorGoneCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PhysicsLifecycle, JointWaitsForBothBodiesAndComesBackWithThem) {
  GameObject& shoulder = place("shoulder", {0, 0});
  Rigidbody& shoulderBody = body(shoulder);
  shoulderBody.setBodyType(BodyType::Static);
  box(shoulder, {0.2f, 0.2f});
  GameObject& arm = place("arm", {0.6f, 0});
  HingeJoint& elbow = pendulum(arm, -10, 40);
  elbow.setConnectedBody(&shoulderBody);
  EXPECT_FALSE(elbow.isCreated()) << "made at the next step";
  world.frame(Step);
  EXPECT_TRUE(elbow.isCreated());

  shoulder.setActive(false);
  // Asked without a frame in between: taking away a body takes its joint with it at once, while
  // making a joint waits for a step.
  EXPECT_FALSE(elbow.isCreated());
  run(30);
  EXPECT_LT(arm.transform().position().y, -1) << "falls free";
  // Puts the arm back in its first pose and at rest before the shoulder returns, so the new joint
  // starts from the same angle as the old one and settles at the same 40.
  arm.transform().setPosition({0.6f, 0});
  arm.transform().setRotation(0);
  arm.getComponent<Rigidbody>()->setVelocity({0, 0});
  arm.getComponent<Rigidbody>()->setAngularVelocity(0);
  shoulder.setActive(true);
  world.frame(Step);
  EXPECT_TRUE(elbow.isCreated());
  elbow.setEnabled(false);
  EXPECT_FALSE(elbow.isCreated());
  elbow.setEnabled(true);
  run(150);
  EXPECT_TRUE(elbow.isCreated());
  EXPECT_NEAR(elbow.jointAngle(), 40, 2) << "hangs from the shoulder again";
}

TEST_F(PhysicsLifecycle, JointTakesABodyAddedLaterAndLetsGoOfADestroyedOne) {
  GameObject& arm = place("arm", {0.6f, 0});
  // The collider comes before any body, so the hinge's object exists and has a shape, but nothing
  // for the joint to hold.
  box(arm, {1, 0.2f});
  auto& hinge = arm.addComponent<HingeJoint>();
  hinge.setAnchor({-0.5f, 0});
  world.frame(Step);
  EXPECT_FALSE(hinge.isCreated()) << "no body of its own yet";
  Rigidbody& first = body(arm);
  world.frame(Step);
  EXPECT_TRUE(hinge.isCreated());
  first.setEnabled(false);
  world.frame(Step);
  EXPECT_FALSE(hinge.isCreated());
  world.destroy(first);  // while disabled: no body of its own to take down
  // The destroyed component is gone by the end of the first of these frames, so the body added
  // below is the only one on the object.
  run(2);
  EXPECT_FALSE(hinge.isCreated());
  body(arm);
  world.frame(Step);
  EXPECT_TRUE(hinge.isCreated()) << "the next body added";
}

// Run under the sanitizer build too: every Box2D object a destroyed component
// knew must be gone with it.
TEST_F(PhysicsLifecycle, DestroyingObjectsMidSimulationLeavesNoDanglingJoints) {
  std::vector<GameObject*> links;
  std::vector<HingeJoint*> hinges;
  Rigidbody* previous = nullptr;
  for (int i = 0; i < 4; ++i) {
    // The links stand 1 apart and each is hinged at its left end, halfway to the one before.
    GameObject& link = place("link", {float(i), 0});
    HingeJoint& hinge = pendulum(link, -90, 90);
    // Null for the first link, which therefore hangs from the world; the others hang from the link
    // before them.
    hinge.setConnectedBody(previous);
    previous = link.getComponent<Rigidbody>();
    links.push_back(&link);
    hinges.push_back(&hinge);
  }
  GameObject& hanger = place("hanger", {10, 0});
  GameObject& weight = place("weight", {10, -1}, &hanger);
  body(weight);
  box(weight, {0.5f, 0.5f});
  auto& cord = weight.addComponent<DistanceJoint>();
  // The cord runs from the weight at (10, -1) to this point in the world, so it does not depend on
  // a second body.
  cord.setConnectedAnchor({10, 0});
  run(20);

  // Takes link 1 with its own hinge and the body that link 2 hangs from. The pointer to hinge 1 is
  // not used again, as its component is gone.
  world.destroy(*links[1]);  // the next link's connected body goes with it
  world.frame(Step);
  EXPECT_TRUE(hinges[0]->isCreated());
  EXPECT_FALSE(hinges[2]->isCreated()) << "a destroyed connected body does not turn into the world";
  // Links 2 and 3 are both alive, so the joint between them has to survive the loss above it.
  EXPECT_TRUE(hinges[3]->isCreated());
  const float fallen = links[2]->transform().position().y;
  run(30);
  EXPECT_LT(links[2]->transform().position().y, fallen - 1) << "the loose links fall free";

  world.destroy(hanger);  // a joint's own object, inside a tree
  // Link 3 stays as an object with its hinge component, which is why that hinge can still be asked
  // below.
  world.destroy(*links[3]->getComponent<Rigidbody>());  // only the body of a joint's own object
  run(30);
  EXPECT_FALSE(hinges[3]->isCreated());
  EXPECT_TRUE(hinges[0]->isCreated());
}

TEST(PhysicsLifecycleWithoutPhysics, BodyReportsOnceAndReadsItsObject) {
  Registered registered;
  World world;
  // Catches the log from before the first component is added, since the report may come as early
  // as that.
  engine::LogCapture log;
  GameObject& o = world.createObject("lonely");
  o.transform().setLocalPosition({1, 2});
  auto& rb = o.addComponent<Rigidbody>();
  o.addComponent<BoxCollider>();
  // Switching off and on brings the body up a second time, which must not bring a second report.
  o.setActive(false);
  o.setActive(true);
  world.frame(Step);
  const auto reports = std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& line) {
    // Looks for the quoted object name and the system's name only, so the rest of the sentence can
    // change freely.
    return line.find("\"lonely\"") != std::string::npos && line.find("PhysicsSystem") != std::string::npos;
  });
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(rb.isSimulated());
  expectNear(rb.position(), {1, 2}, 0, "the object's place");
  expectNear(rb.velocity(), {0, 0}, 0, "no motion");
  // Accepted and dropped: without a simulation neither an impulse nor a move may shift the object.
  rb.addForce({1, 1}, ForceMode::Impulse);
  rb.movePosition({5, 5});
  world.frame(Step);
  expectNear(o.transform().position().xy(), {1, 2}, 0, "nothing moves it");
}

TEST(PhysicsLifecycleWithoutPhysics, ComponentsOutliveThePhysicsSystem) {
  Registered registered;
  World world;
  // Held by pointer so it can be destroyed before the world, the other way round from a world that
  // ends first.
  auto physics = std::make_unique<PhysicsSystem>(world);
  GameObject& a = world.createObject("a");
  auto& rb = a.addComponent<Rigidbody>();
  a.addComponent<CircleCollider>();
  GameObject& b = world.createObject("b");
  b.addComponent<Rigidbody>();
  b.addComponent<HingeJoint>().setConnectedBody(&rb);
  world.frame(Step);
  // From here on bodies, collider and joint have no system left. What follows disables, destroys
  // and enables them again, and the test passes if all of that runs without failing.
  physics.reset();
  EXPECT_FALSE(rb.isSimulated());
  a.setActive(false);
  world.destroy(b);
  world.frame(Step);
  a.setActive(true);
  world.frame(Step);
}

TEST_F(PhysicsLifecycle, InstantiatedRigGetsItsOwnBodiesAndJoints) {
  GameObject& rig = place("rig", {0, 0});
  GameObject& shoulder = place("shoulder", {0, 0}, &rig);
  Rigidbody& shoulderBody = body(shoulder);
  shoulderBody.setBodyType(BodyType::Static);
  box(shoulder, {0.2f, 0.2f});
  GameObject& arm = place("arm", {0.6f, 0}, &rig);
  pendulum(arm, -10, 40).setConnectedBody(&shoulderBody);
  // The rig has its bodies and joint in the simulation when it is copied, so the copy must make
  // new ones and not share these.
  world.frame(Step);

  GameObject& copy = world.instantiate(rig, {5, 0, 0}, 0);
  auto* copyElbow = copy.find("arm")->getComponent<HingeJoint>();
  ASSERT_NE(copyElbow, nullptr);
  // The connected body lies inside the copied tree, so the reference has to point at the copy's
  // shoulder and not at the original's.
  EXPECT_EQ(copyElbow->connectedBody(), copy.find("shoulder")->getComponent<Rigidbody>());
  run(150);
  EXPECT_TRUE(copyElbow->isCreated());
  EXPECT_NEAR(copyElbow->jointAngle(), 40, 2);
  const Vec2 hand = copy.find("arm")->transform().position().xy();
  // The pivot is at 5.1 and the arm's centre 0.5 from it at 40 degrees down, so x should be about
  // 5.48. An arm held by the first rig's shoulder would be near 0.48.
  EXPECT_GT(hand.x, 5) << "hangs from its own shoulder";
  EXPECT_LT(hand.x, 6);
}

TEST(PhysicsTypes, AreRegisteredUnderTheirNames) {
  engine::registerPhysicsTypes();
  // Pairs each name with the type it must give, so two names swapped at registration fail just as
  // a missing one does.
  const std::pair<const char*, std::type_index> components[] = {
      {"Rigidbody", typeid(Rigidbody)},         {"CircleCollider", typeid(CircleCollider)},
      {"BoxCollider", typeid(BoxCollider)},     {"CapsuleCollider", typeid(CapsuleCollider)},
      {"PolygonCollider", typeid(PolygonCollider)}, {"EdgeCollider", typeid(EdgeCollider)},
      {"HingeJoint", typeid(HingeJoint)},       {"DistanceJoint", typeid(DistanceJoint)},
      {"FixedJoint", typeid(FixedJoint)},
  };
  for (const auto& [name, type] : components) {
    const engine::ComponentType* registered = engine::typeRegistry().componentType(name);
    // Asserted with the name in the message, since the pointer is used next and the loop would not
    // otherwise say which entry failed.
    ASSERT_NE(registered, nullptr) << name;
    EXPECT_EQ(registered->type, type) << name;
  }
  const engine::DataAssetType* material = engine::typeRegistry().dataAssetType("PhysicsMaterial");
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->type, std::type_index(typeid(PhysicsMaterial)));
}

}  // namespace
