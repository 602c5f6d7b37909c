#include "game/fighter/hand.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/effects/particle_spawner.h"
#include "game/fighter/character.h"
#include "game/fighter/helmet.h"
#include "game/fighter/hit_rules.h"
#include "game/fighter/hit_sound.h"

namespace game {

void Hand::awake() {
  Limb::awake();
  rb = Rigidbody;
  engine::GameObject* arm = gameObject().parent();
  lowerArmRb = arm ? arm->getComponent<engine::Rigidbody>() : nullptr;
  owner = gameObject().getComponentInParent<Character>();
  const engine::Vec3 p = transform().localPosition();
  localPosition = {p.x, p.y};
}

void Hand::update() { cooldownTimer -= static_cast<float>(world().time().deltaTime()); }

void Hand::fixedUpdate() {
  if (rb && lowerArmRb) rb->movePosition(lowerArmRb->transform().transformPoint(localPosition));
}

bool Hand::IsBlocked(engine::Collider& other) {
  // An opposing hand is tested first, so that contact returns before DamageHelmet() is called.
  if (Hand* hand = other.getComponent<Hand>(); hand && hand->owner.get() != owner.get()) return true;
  return DamageHelmet(other, owner.get());
}

void Hand::onTriggerEnter(engine::Collider& other) {
  if (cooldownTimer > 0) return;
  const engine::Vec2 here = transform().position().xy();
  if (IsBlocked(other)) {
    cooldownTimer = CooldownDuration;
    SpawnParticle(world(), particle, here);
    gameObject().setActive(false);  // off until the animation arms it again
    engine::log::debug("block ", other.gameObject().name());
    return;
  }
  Character* victim = StruckFighter(other, owner.get());
  if (!victim || victim->IsKnockedOut) return;
  SpawnParticle(world(), particle, here);
  PlayHitSound(world(), punchSound);
  Knockout(*victim);
}

void Hand::Knockout(Character& character) {
  // The cause is stored before Knockout() so that it is already current while the knockout is
  // handled.
  character.LastKnockoutCause = owner && owner->Movement && owner->Movement->IsArmBreaking ? KnockoutCause::Armbreak : KnockoutCause::Jab;
  character.Knockout();
  // The blow follows the forearm's motion: a velocity of (2, 1) becomes (800, 400).
  if (lowerArmRb) ThrowHead(character, lowerArmRb->velocity() * KnockoutStrength, HeadBlow::Push);
  cooldownTimer = CooldownDuration;
}

}  // namespace game
