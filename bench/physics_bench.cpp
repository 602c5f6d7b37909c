// One physics step of two fighters on the arena floor, through our engine
// (components, drives, syncing objects) and, for comparison, the same Box2D
// bodies, shapes and joints copied into a bare world whose joint motors hold
// the pose the drives aim at, so both worlds have the same contacts.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>
#include <map>
#include <vector>

#include "bench/arena_floor.h"
#include "engine/assets/object_assets.h"
#include "game/fighter/body_force_controller.h"
#include "game/fighter/movement_joint.h"

namespace {

constexpr float Step = 0.02f;

struct Arena : bench::ArenaFloor {
  Arena() {
    world.createObject("forces").addComponent<game::BodyForceController>();
    const auto& fighter = assets.load<engine::Template>("templates/fighter.json");
    world.instantiate(fighter.root(), {-1.5f, -1.6f, 0}, 0);
    auto& right = world.instantiate(fighter.root(), {1.5f, -1.6f, 0}, 0);
    right.transform().setLocalScale({-1, 1, 1});
    world.runFrames(100, Step);  // standing, settled
  }
};

// Time spent inside b2World::Step, as Box2D measures it, per iteration.
void reportBox2DTime(benchmark::State& state, double milliseconds) {
  state.counters["box2d_us"] = benchmark::Counter(milliseconds * 1e3, benchmark::Counter::kAvgIterations);
}

void EngineStep(benchmark::State& state) {
  Arena arena;
  double box2dMs = 0;
  for (auto _ : state) {
    arena.world.frame(Step);  // exactly one physics step
    box2dMs += arena.box2d().GetProfile().step;
  }
  reportBox2DTime(state, box2dMs);
  state.counters["bodies"] = static_cast<double>(arena.physics.state().bodies.size());
  state.counters["contacts"] = arena.box2d().GetContactCount();
}
BENCHMARK(EngineStep)->Unit(benchmark::kMicrosecond);

// A hinge motor that turns its joint towards the angle the drives aim at.
struct Motor {
  b2RevoluteJoint* joint;
  float target;  // radians, Box2D's joint angle
};

// The arena's Box2D world copied body by body, fixture by fixture and joint by
// joint. A fighter's parts share a negative group instead of the engine's pair
// filter; the hinges get motors in place of the drives.
class BareCopy {
public:
  explicit BareCopy(Arena& arena) : world_(arena.box2d().GetGravity()) {
    // The engine's standing fighters never sleep: their drives work every step.
    world_.SetAllowSleeping(false);
    std::vector<b2Body*> originals;
    for (b2Body* b = arena.box2d().GetBodyList(); b; b = b->GetNext()) originals.push_back(b);
    // Box2D lists the newest first; copied oldest first, bodies and fixtures keep their order.
    for (auto it = originals.rbegin(); it != originals.rend(); ++it) copyBody(**it);
    for (engine::Joint* j : arena.physics.state().joints) copyJoint(*j);
  }

  void step() {
    for (const Motor& m : motors_) {
      m.joint->SetMotorSpeed(Gain * std::remainder(m.target - m.joint->GetJointAngle(), 2 * b2_pi));
    }
    world_.Step(Step, 8, 3);
  }

  b2World& world() { return world_; }
  size_t dynamicBodies() const {
    size_t n = 0;
    for (const b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) n += b->GetType() == b2_dynamicBody;
    return n;
  }

private:
  static constexpr float Gain = 10;  // per second: an error closes in about a tenth of a second

  void copyBody(b2Body& from) {
    b2BodyDef def;
    def.type = from.GetType();
    def.position = from.GetPosition();
    def.angle = from.GetAngle();
    def.linearVelocity = from.GetLinearVelocity();
    def.angularVelocity = from.GetAngularVelocity();
    def.linearDamping = from.GetLinearDamping();
    def.angularDamping = from.GetAngularDamping();
    def.fixedRotation = from.IsFixedRotation();
    def.gravityScale = from.GetGravityScale();
    b2Body* copy = world_.CreateBody(&def);
    std::vector<b2Fixture*> fixtures;
    for (b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
    for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) {
      b2Fixture* f = *it;
      b2FixtureDef fixture;
      fixture.shape = f->GetShape();
      fixture.density = f->GetDensity();
      fixture.friction = f->GetFriction();
      fixture.restitution = f->GetRestitution();
      fixture.isSensor = f->IsSensor();
      fixture.filter.groupIndex = groupOf(f);
      copy->CreateFixture(&fixture);
    }
    b2MassData mass;
    from.GetMassData(&mass);
    if (from.GetType() == b2_dynamicBody) copy->SetMassData(&mass);
    bodies_[&from] = copy;
  }

  // All colliders of one fighter ignore each other in the engine.
  int16 groupOf(b2Fixture* f) {
    const engine::ColliderState* c = engine::colliderOf(f);
    engine::GameObject& root = c->owner->gameObject().root();
    if (!root.getComponentInChildren<engine::HingeJoint>(true)) return 0;
    const auto [it, added] = groups_.try_emplace(&root, static_cast<int16>(-1 - static_cast<int>(groups_.size())));
    return it->second;
  }

  void copyJoint(engine::Joint& j) {
    b2Joint* made = j.state().joint;
    if (!made) return;
    b2Body* a = bodies_.at(made->GetBodyA());
    b2Body* b = bodies_.at(made->GetBodyB());
    if (made->GetType() == e_revoluteJoint) {
      auto& from = *static_cast<b2RevoluteJoint*>(made);
      b2RevoluteJointDef def;
      def.bodyA = a;
      def.bodyB = b;
      def.localAnchorA = from.GetLocalAnchorA();
      def.localAnchorB = from.GetLocalAnchorB();
      def.referenceAngle = from.GetReferenceAngle();
      def.enableLimit = from.IsLimitEnabled();
      def.lowerAngle = from.GetLowerLimit();
      def.upperAngle = from.GetUpperLimit();
      def.collideConnected = from.GetCollideConnected();
      if (const auto* drive = j.getComponent<game::MovementJoint2>()) {
        def.enableMotor = true;
        def.maxMotorTorque = drive->maxTorque;
        auto* copy = static_cast<b2RevoluteJoint*>(world_.CreateJoint(&def));
        // The drives turn each limb to its bone; a parent without a drive stays as it is.
        const auto* connected = j.connectedBody();
        const auto* parentDrive = connected ? connected->getComponent<game::MovementJoint2>() : nullptr;
        const float targetA = drive->target->rotation() * engine::DegToRad;
        const float targetB = parentDrive && parentDrive->target ? parentDrive->target->rotation() * engine::DegToRad
                                                                 : from.GetBodyB()->GetAngle();
        motors_.push_back({copy, targetB - targetA - def.referenceAngle});
      } else {
        world_.CreateJoint(&def);
      }
    } else if (made->GetType() == e_weldJoint) {
      auto& from = *static_cast<b2WeldJoint*>(made);
      b2WeldJointDef def;
      def.bodyA = a;
      def.bodyB = b;
      def.localAnchorA = from.GetLocalAnchorA();
      def.localAnchorB = from.GetLocalAnchorB();
      def.referenceAngle = from.GetReferenceAngle();
      def.collideConnected = from.GetCollideConnected();
      world_.CreateJoint(&def);
    }
  }

  b2World world_;
  std::map<const b2Body*, b2Body*> bodies_;
  std::map<const engine::GameObject*, int16> groups_;
  std::vector<Motor> motors_;
};

void BareBox2DStep(benchmark::State& state) {
  Arena arena;
  BareCopy bare(arena);
  for (int i = 0; i < 100; ++i) bare.step();  // the motors take over from the drives
  double box2dMs = 0;
  for (auto _ : state) {
    bare.step();
    box2dMs += bare.world().GetProfile().step;
  }
  reportBox2DTime(state, box2dMs);
  state.counters["bodies"] = static_cast<double>(bare.dynamicBodies());
  state.counters["contacts"] = bare.world().GetContactCount();
}
BENCHMARK(BareBox2DStep)->Unit(benchmark::kMicrosecond);

}  // namespace
