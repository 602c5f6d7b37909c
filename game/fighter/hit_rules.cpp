#include "game/fighter/hit_rules.h"

#include "engine/core/game_object.h"
#include "game/fighter/character.h"
#include "game/fighter/helmet.h"

namespace game {

bool DamageHelmet(engine::Collider& struck, const Character* attacker) {
  Helmet* helmet = struck.getComponent<Helmet>();
  if (!helmet || helmet->Owner.get() == attacker || helmet->IsDestroyed) return false;
  helmet->TakeDamage();
  return true;
}

Character* StruckFighter(engine::Collider& struck, const Character* attacker) {
  if (!struck.getComponent<Head>()) return nullptr;
  Character* victim = struck.gameObject().getComponentInParent<Character>();
  return victim == attacker ? nullptr : victim;
}

void ThrowHead(Character& victim, engine::Vec2 blow, HeadBlow how) {
  if (!victim.Limbs || !victim.Limbs->head || !victim.Limbs->head->Rigidbody) return;
  victim.Limbs->head->Rigidbody->addForce(blow, how == HeadBlow::Push ? engine::ForceMode::Force
                                                                      : engine::ForceMode::Impulse);
}

}  // namespace game
