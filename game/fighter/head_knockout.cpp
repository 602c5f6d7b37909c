#include "game/fighter/head_knockout.h"

#include "game/effects/particle_spawner.h"
#include "game/fighter/character.h"
#include "game/fighter/hit_rules.h"
#include "game/fighter/hit_sound.h"

namespace game {

namespace {
float squaredSpeed(const Character& c) {
  // A fighter without a head body counts as motionless, so it loses to any moving head.
  if (!c.Limbs || !c.Limbs->head || !c.Limbs->head->Rigidbody) return 0;
  const engine::Vec2 v = c.Limbs->head->Rigidbody->velocity();
  return v.x * v.x + v.y * v.y;
}
}  // namespace

void HeadKnockout::awake() { owner = gameObject().getComponentInParent<Character>(); }

void HeadKnockout::onTriggerEnter(engine::Collider& other) {
  if (DamageHelmet(other, owner.get())) {
    gameObject().setActive(false);
    return;
  }
  Character* victim = StruckFighter(other, owner.get());
  if (!victim || victim->IsKnockedOut || !owner) return;
  // The faster head wins; a tie knocks nobody out.
  if (!(squaredSpeed(*victim) < squaredSpeed(*owner))) return;
  SpawnParticle(world(), particle, transform().position().xy());
  PlayHitSound(world(), hitSound);
  Knockout(*victim);
}

void HeadKnockout::Knockout(Character& character) {
  character.LastKnockoutCause = KnockoutCause::Headbutt;
  character.Knockout();
  // The clamp comes before the multiplication: at strength 250, a speed of 300 is cut to 200 and
  // gives 50000.
  if (rb) ThrowHead(character, engine::clampLength(rb->velocity(), MaxForce) * knockoutStrength, HeadBlow::Push);
}

}  // namespace game
