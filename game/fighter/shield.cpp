#include "game/fighter/shield.h"

#include "engine/physics/collider.h"
#include "game/effects/particle_spawner.h"
#include "game/fighter/character.h"
#include "game/fighter/hand.h"
#include "game/fighter/head_knockout.h"
#include "game/fighter/hit_sound.h"
#include "game/fighter/weapon.h"

namespace game {

void Shield::awake() { character = gameObject().getComponentInParent<Character>(); }

void Shield::flash() {
  SpawnParticle(world(), particleAsset, transform().position().xy());
  PlayHitSound(world(), blockSound);
}

void Shield::onTriggerEnter(engine::Collider& other) {
  const Character* self = character.get();
  if (Hand* hand = other.getComponent<Hand>(); hand && hand->gameObject().getComponentInParent<Character>() != self) {
    flash();
    hand->gameObject().setActive(false);
    return;
  }
  // Does not return as the hand case does, so a weapon on the same object is still checked.
  if (auto* zone = other.getComponent<HeadKnockout>();
      zone && zone->gameObject().getComponentInParent<Character>() != self) {
    flash();
    zone->gameObject().setActive(false);
  }
  // A weapon without an owner counts as foreign to a shield that has a fighter.
  if (Weapon* weapon = other.getComponent<Weapon>(); weapon && weapon->Owner.get() != self) {
    flash();
    weapon->Deactivate();
  }
}

}  // namespace game
