#pragma once
// The throwing weapon: a launcher in the player's hand throws copies of a
// spinning blade, hides the shuriken shown in the hand while one is out, and
// shows it again shortly before the blade that hit something disappears. A
// blade that carries a Weapon knocks out a head it reaches, for its thrower.

#include "engine/assets/object_assets.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"

namespace game {

class LaunchSuriken : public engine::Component {
public:
  // The world's launcher that started last.
  static LaunchSuriken* instance(engine::World& world) { return world.singleton<LaunchSuriken>().get(); }

  engine::AssetRef<engine::Template> knife;  // the thrown blade
  engine::Ref<engine::Transform> spawnPoint;
  engine::Vec2 speed;  // launch impulse, world axes
  engine::Ref<engine::GameObject> shruikenFake;  // the shuriken shown in the hand
  bool isLaunched = false;
  engine::Ref<engine::GameObject> knifeInstance;  // the latest thrown blade

  void fields(engine::FieldVisitor& v) override {
    v("knife", knife)("spawnPoint", spawnPoint)("speed", speed)("shruikenFake", shruikenFake);
  }

  void ThrowKnifeFun();

protected:
  void start() override { world().singleton<LaunchSuriken>() = this; }
};

class FreezeKnife : public engine::Component {
public:
  static constexpr float SpinSpeed = -625;  // degrees per second, clockwise
  static constexpr double Lifetime = 1.0;
  static constexpr double ReloadDelay = 0.92;  // shows the hand's shuriken before the blade goes
  // A blade that meets nothing is lost after this long, or once this far below
  // the floor, and the hand gets its shuriken back: no throw is lost for the level.
  static constexpr double MaxFlight = 3.0;
  static constexpr float LostBelow = -10;

  engine::Rigidbody* rb = nullptr;
  bool canRotate = false;
  bool landed = false;     // met the enemy or the arena
  double flightTime = 0;  // scaled seconds in the air

protected:
  void awake() override { rb = getComponent<engine::Rigidbody>(); }
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;

private:
  void stick(engine::GameObject& target);
  void drop();
  void lose();
  engine::Routine reload();
};

}  // namespace game
