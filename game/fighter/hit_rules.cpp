#include "game/fighter/hit_rules.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/fighter/character.h"
#include "game/fighter/helmet.h"

namespace game {

namespace {

// The helmet a struck head wears: its zone holds the head, so a blow that
// reaches the head has passed it, even when the physics reports both entries
// of one step head first.
Helmet* helmetOverHead(engine::Collider& struck) {
  if (!struck.getComponent<Head>()) return nullptr;
  const Character* wearer = struck.gameObject().getComponentInParent<Character>();
  for (Helmet* helmet : struck.world().findObjectsOfType<Helmet>()) {
    if (wearer && helmet->Owner.get() == wearer) return helmet;
  }
  return nullptr;
}

}  // namespace

bool DamageHelmet(engine::Collider& struck, const Character* attacker) {
  Helmet* helmet = struck.getComponent<Helmet>();
  if (!helmet) helmet = helmetOverHead(struck);
  if (!helmet || helmet->Owner.get() == attacker || helmet->IsDestroyed) return false;
  helmet->TakeDamage();
  return true;
}

Character* StruckFighter(engine::Collider& struck, const Character* attacker) {
  if (!struck.getComponent<Head>()) return nullptr;
  // A limp or reviving fighter strikes with nothing: a blow after its own
  // round was decided would leave a standing opponent down with nobody to
  // revive it.
  if (attacker && (attacker->IsKnockedOut || attacker->IsBeingRevived)) return nullptr;
  Character* victim = struck.gameObject().getComponentInParent<Character>();
  return victim == attacker ? nullptr : victim;
}

void ThrowHead(Character& victim, engine::Vec2 blow, HeadBlow how) {
  if (!victim.Limbs || !victim.Limbs->head || !victim.Limbs->head->Rigidbody) return;
  engine::Rigidbody& head = *victim.Limbs->head->Rigidbody;
  head.addForce(blow, how == HeadBlow::Push ? engine::ForceMode::Force : engine::ForceMode::Impulse);
  // A push acts over one physics step.
  const engine::Vec2 impulse = how == HeadBlow::Push ? blow * static_cast<float>(engine::Time::FixedStep) : blow;
  if (head.mass() > 0) victim.LastBlowSpeed = impulse.length() / head.mass();
}

}  // namespace game
