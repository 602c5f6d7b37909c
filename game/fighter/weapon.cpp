#include "game/fighter/weapon.h"

#include "engine/log/log.h"
#include "game/effects/particle_spawner.h"
#include "game/fighter/character.h"
#include "game/fighter/hit_rules.h"
#include "game/fighter/hit_sound.h"
#include "game/fighter/launch_suriken.h"

namespace game {

void Weapon::awake() { col = getComponent<engine::Collider>(); }

void Weapon::Equip(Character& character) {
  Owner = &character;
  // Held as authored in the hand, so it takes the arm's size and facing.
  if (character.Limbs && character.Limbs->rightLowerArm) {
    engine::GameObject& arm = character.Limbs->rightLowerArm->gameObject();
    const engine::Transform* hand = character.Limbs->rightHand ? &character.Limbs->rightHand->transform() : nullptr;
    gameObject().setParent(&arm, false);
    if (hand) transform().setLocalPosition(hand->localPosition());
  }
  listenToOwner();
  Deactivate();
}

void Weapon::listenToOwner() {
  stopListening();
  if (!Owner || !Owner->Movement || !isActiveAndEnabled()) return;
  Owner->Movement->OnActivateWeapon.subscribe(this, [this] { Activate(); });
  Owner->Movement->OnDeactivateWeapon.subscribe(this, [this] { Deactivate(); });
}

// Every subscription made while enabled is undone when disabled, so a weapon
// put away and taken out again still arms.
void Weapon::onEnable() { listenToOwner(); }

void Weapon::onDisable() { stopListening(); }

void Weapon::stopListening() {
  if (!Owner || !Owner->Movement) return;
  Owner->Movement->OnActivateWeapon.unsubscribe(this);
  Owner->Movement->OnDeactivateWeapon.unsubscribe(this);
}

void Weapon::Activate() {
  if (col) col->setEnabled(true);
}

void Weapon::Deactivate() {
  if (col) col->setEnabled(false);
}

void Weapon::onTriggerEnter(engine::Collider& other) {
  if (DamageHelmet(other, Owner.get())) {
    Deactivate();
    return;
  }
  const bool head = other.getComponent<Head>() != nullptr;
  engine::log::debug("weapon struck ", other.gameObject().name(), head ? " (a head)" : " (no head)");
  Character* victim = StruckFighter(other, Owner.get());
  if (!victim) return;
  // No knocked-out check: a limp opponent still takes the blow, once as a knockout.
  SpawnParticle(world(), particle, other.transform().position().xy());
  PlayHitSound(world(), hitSound);
  Knockout(*victim);
}

void Weapon::Knockout(Character& character) {
  character.LastKnockoutCause = getComponent<FreezeKnife>() ? KnockoutCause::ThrownBlade : KnockoutCause::Weapon;
  character.Knockout();
  ThrowHead(character, {0, knockoutStrength}, HeadBlow::Kick);
}

}  // namespace game
