// One physics step of two fighters on the arena floor, through our engine
// (components, drives, syncing objects) and, for comparison, the same bodies,
// shapes and joints in a bare Box2D world.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <map>

#include "engine/assets/asset_database.h"
#include "engine/assets/object_assets.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_system.h"
#include "engine/register_types.h"
#include "game/fighter/body_force_controller.h"
#include "game/register_types.h"

namespace {

struct Arena {
  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
  engine::World world{&assets};
  engine::PhysicsSystem physics{world};

  Arena() {
    auto& floor = world.createObject("floor");
    floor.transform().setLocalPosition({0, -3.5f});
    floor.addComponent<engine::BoxCollider>().setSize({14, 1});
    world.createObject("forces").addComponent<game::BodyForceController>();
    const auto& fighter = assets.load<engine::Template>("templates/fighter.json");
    world.instantiate(fighter.root(), {-1.5f, -1.6f, 0}, 0);
    auto& right = world.instantiate(fighter.root(), {1.5f, -1.6f, 0}, 0);
    right.transform().setLocalScale({-1, 1, 1});
    world.runFrames(100, 0.02);  // standing, settled
  }
};

void EngineStep(benchmark::State& state) {
  engine::registerEngineTypes();
  game::registerTypes();
  Arena arena;
  for (auto _ : state) arena.world.frame(0.02);  // exactly one physics step
  state.counters["bodies"] = static_cast<double>(arena.world.findObjectsOfType<engine::Rigidbody>().size());
}
BENCHMARK(EngineStep)->Unit(benchmark::kMicrosecond);

// The arena's bodies rebuilt in a plain b2World from what the components say.
void BareBox2DStep(benchmark::State& state) {
  engine::registerEngineTypes();
  game::registerTypes();
  Arena arena;
  b2World bare({0, -9.81f});
  bare.SetAllowSleeping(false);  // the engine's standing fighters never sleep: their drives work every step
  std::map<const engine::Rigidbody*, b2Body*> bodies;
  b2BodyDef groundDef;
  b2Body* ground = bare.CreateBody(&groundDef);

  for (engine::Rigidbody* rb : arena.world.findObjectsOfType<engine::Rigidbody>()) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {rb->position().x, rb->position().y};
    def.angle = rb->rotation() * engine::DegToRad;
    def.fixedRotation = rb->freezeRotation();
    def.linearDamping = rb->drag();
    def.angularDamping = rb->angularDrag();
    bodies[rb] = bare.CreateBody(&def);
  }
  std::map<const engine::GameObject*, size_t> groups;
  for (engine::Collider* collider : arena.world.findObjectsOfType<engine::Collider>()) {
    engine::Rigidbody* owner = collider->attachedRigidbody();
    b2Body* body = owner ? bodies[owner] : ground;
    const engine::Placement toBody =
        (owner ? owner->transform().worldPlacement().inverse() : engine::Placement{}) *
        collider->transform().worldPlacement();
    for (const engine::ShapePiece& piece : collider->pieces()) {
      b2FixtureDef fixture;
      fixture.density = 1;
      fixture.isSensor = collider->isTrigger();
      // A fighter's parts ignore each other, as the engine's pair filter does.
      engine::GameObject& root = collider->gameObject().root();
      if (root.getComponentInChildren<engine::HingeJoint>(true)) {
        fixture.filter.groupIndex = static_cast<int16>(-1 - static_cast<int>(groups.emplace(&root, groups.size()).first->second));
      }
      b2CircleShape circle;
      b2PolygonShape polygon;
      if (piece.kind == engine::ShapePiece::Kind::Circle) {
        const engine::Vec2 c = toBody.applyToPoint(piece.centre);
        circle.m_p = {c.x, c.y};
        circle.m_radius = piece.radius * std::abs(toBody.scale2D().y);
        fixture.shape = &circle;
      } else {
        std::vector<b2Vec2> points;
        for (const engine::Vec2& p : piece.points) {
          const engine::Vec2 q = toBody.applyToPoint(p);
          points.push_back({q.x, q.y});
        }
        polygon.Set(points.data(), static_cast<int32>(points.size()));
        fixture.shape = &polygon;
      }
      body->CreateFixture(&fixture);
    }
  }
  for (auto& [rb, body] : bodies) {
    b2MassData mass;
    body->GetMassData(&mass);
    if (mass.mass > 0) {
      mass.I *= rb->mass() / mass.mass;
      mass.mass = rb->mass();
      body->SetMassData(&mass);
    }
  }
  for (engine::HingeJoint* hinge : arena.world.findObjectsOfType<engine::HingeJoint>()) {
    auto* own = hinge->getComponent<engine::Rigidbody>();
    b2RevoluteJointDef def;
    const engine::Vec2 anchor = hinge->transform().transformPoint(hinge->anchor());
    def.Initialize(bodies[own], hinge->connectedBody() ? bodies[hinge->connectedBody()] : ground, {anchor.x, anchor.y});
    def.enableLimit = hinge->useLimits();
    def.lowerAngle = hinge->lowerAngle() * engine::DegToRad;
    def.upperAngle = hinge->upperAngle() * engine::DegToRad;
    bare.CreateJoint(&def);
  }
  // Without the drives the figures fold up; let them come to rest like the engine's do.
  for (int i = 0; i < 100; ++i) bare.Step(0.02f, 8, 3);
  state.counters["bodies"] = static_cast<double>(bodies.size());
  state.counters["contacts"] = bare.GetContactCount();
  for (auto _ : state) bare.Step(0.02f, 8, 3);
}
BENCHMARK(BareBox2DStep)->Unit(benchmark::kMicrosecond);

}  // namespace
