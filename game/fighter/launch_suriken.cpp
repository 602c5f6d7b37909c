/*
 * Each throw clones the knife template and launches the copy, which then runs itself: its update
 * spins it and watches for a lost flight, and its trigger handler sticks it to an enemy or drops
 * it, by the tag it meets. Every ending brings the held shuriken back through the world's launcher
 * singleton, since a blade keeps no reference to its launcher. `canRotate` starts both the spin
 * and the flight clock; `landed` stops the clock.
 */
#include "game/fighter/launch_suriken.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/fighter/character.h"
#include "game/fighter/weapon.h"

namespace game {

void LaunchSuriken::ThrowKnifeFun() {
  if (!knife || !knife->isBuilt() || !spawnPoint) return;
  const engine::GameObject& original = knife->root();
  // Takes its place from the spawn point but its angle from the template.
  engine::GameObject& blade =
      world().instantiate(original, spawnPoint->position(), original.transform().localRotation());
  knifeInstance = &blade;
  blade.setActive(true);
  // Dynamic first, then the impulse: a force moves only a dynamic body.
  if (auto* body = blade.getComponent<engine::Rigidbody>()) {
    body->setBodyType(engine::BodyType::Dynamic);
    body->addForce(speed, engine::ForceMode::Impulse);
  }
  if (auto* spin = blade.getComponent<FreezeKnife>()) spin->canRotate = true;
  // A blade that strikes does so for whoever threw it, never against them.
  if (auto* strike = blade.getComponent<Weapon>()) strike->Owner = gameObject().getComponentInParent<Character>();
  if (blade.childCount() > 0) blade.child(0)->setActive(false);
  // Contacts must arrive as trigger events, which is where the blade decides how it ends.
  if (auto* circle = blade.getComponent<engine::CircleCollider>()) circle->setTrigger(true);
  if (shruikenFake) shruikenFake->setActive(false);
  isLaunched = false;
}

namespace {
void showHeldShuriken(engine::World& world) {
  if (LaunchSuriken* launcher = LaunchSuriken::instance(world); launcher && launcher->shruikenFake) {
    launcher->shruikenFake->setActive(true);
  }
}
}  // namespace

void FreezeKnife::update() {
  const double dt = world().time().deltaTime();
  if (!landed && canRotate) {
    flightTime += dt;
    // Returns before the spin, because lose() has already asked for this object to be destroyed.
    if (flightTime > MaxFlight || transform().position().y < LostBelow) return lose();
  }
  if (!canRotate) return;
  engine::Transform& t = transform();
  // Scaled by the frame time, so the rate holds at any frame rate: a 0.02 s frame turns it by
  // -12.5 degrees.
  t.setLocalRotation(t.localRotation() + SpinSpeed * static_cast<float>(dt));
}

void FreezeKnife::lose() {
  landed = true;
  showHeldShuriken(world());
  world().destroy(gameObject());
}

void FreezeKnife::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& target = other.gameObject();
  if (target.compareTag("Enemy")) {
    stick(target);
  } else if (target.compareTag("ParentEnemy") || target.compareTag("RuinsArena")) {
    drop();
  }
}

// Into the enemy's body: hangs on it, moving with it, until it goes.
void FreezeKnife::stick(engine::GameObject& target) {
  landed = true;
  canRotate = false;
  if (rb) {
    // Stopped and made kinematic before it is parented, so that physics does not pull it off the
    // target that carries it.
    rb->setVelocity({0, 0});
    rb->setBodyType(engine::BodyType::Kinematic);
    rb->setFreezeRotation(true);
  }
  engine::GameObject& blade = gameObject();
  if (blade.childCount() > 0) blade.child(0)->setActive(false);
  if (blade.childCount() > 1) blade.child(1)->setActive(true);
  blade.setParent(&target);
  if (auto* circle = getComponent<engine::CircleCollider>()) circle->setEnabled(false);
  startRoutine(reload());
  world().destroy(blade, Lifetime);
}

// Off the enemy's main body or the arena: stops and falls, still spinning.
void FreezeKnife::drop() {
  // Ends the lost-flight watch, so falling below LostBelow no longer removes the blade at once;
  // the delayed destroy does.
  landed = true;
  if (rb) rb->setVelocity({0, 0});
  world().destroy(gameObject(), Lifetime);
  startRoutine(reload());
}

engine::Routine FreezeKnife::reload() {
  // ReloadDelay must stay below Lifetime: 0.92 s against 1.0 s shows the shuriken 0.08 s before
  // the blade goes.
  co_await engine::WaitSeconds{ReloadDelay};
  showHeldShuriken(world());
}

}  // namespace game
