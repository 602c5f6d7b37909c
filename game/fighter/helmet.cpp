#include "game/fighter/helmet.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "game/fighter/character.h"
#include "game/fighter/hit_sound.h"

namespace game {

void HelmetPart::awake() {
  engine::GameObject* above = gameObject().parent();
  parent = above ? &above->transform() : nullptr;
}

void HelmetPart::update() {
  if (!gameObject().parent()) return;
  transform().setLocalPosition({0, 0, 0});
  transform().setLocalRotation(0);
}

void HelmetPart::Release() {
  rb = &gameObject().addComponent<engine::Rigidbody>();
  gameObject().setParent(nullptr, true);  // falls away where it was
}

void HelmetPart::Repair() {
  if (rb) world().destroy(*rb);
  rb = nullptr;
  // Its world values become local ones; the next frame puts it back in place.
  if (parent) gameObject().setParent(&parent->gameObject(), false);
}

void Helmet::awake() { joint = getComponent<engine::FixedJoint>(); }

void Helmet::Equip(Character& character) {
  ignoreWearer(false);
  Owner = &character;
  ignoreWearer(true);
  if (character.Limbs && character.Limbs->head) {
    const engine::Transform& headPlace = character.Limbs->head->transform();
    transform().setWorldPlacement(headPlace.position(), headPlace.rotation(), character.transform().lossyScale());
    if (joint) joint->setConnectedBody(character.Limbs->head->Rigidbody.get());
  }
  listenToOwner();
}

// Its zone never acts between it and its wearer (no blow lands on one's own
// helmet), so the physics need not watch those pairs.
void Helmet::ignoreWearer(bool ignore) {
  auto* physics = engine::PhysicsSystem::of(world());
  if (!physics || !Owner) return;
  const auto own = gameObject().getComponentsInChildren<engine::Collider>(true);
  for (engine::Collider* worn : Owner->gameObject().getComponentsInChildren<engine::Collider>(true)) {
    for (engine::Collider* c : own) physics->ignoreCollision(*c, *worn, ignore);
  }
}

void Helmet::listenToOwner() {
  stopListening();
  if (Owner && isActiveAndEnabled()) Owner->OnRevived.subscribe(this, [this] { OnRevived(); });
}

// Every subscription made while enabled is undone when disabled, so a helmet
// taken off and put back on still repairs.
void Helmet::onEnable() { listenToOwner(); }
void Helmet::onDisable() { stopListening(); }

void Helmet::stopListening() {
  if (Owner) Owner->OnRevived.unsubscribe(this);
}

// Parts that fell away are the helmet's too.
void Helmet::onDestroy() {
  for (const auto& part : parts) {
    if (part && !part->gameObject().isDescendantOf(gameObject())) world().destroy(part->gameObject());
  }
}

void Helmet::TakeDamage() {
  if (IsDestroyed) return;
  if (partsDestroyed == 0) {
    if (completeHelmetSpriteRenderer) {
      completeHelmetSpriteRenderer->setEnabled(false);
      // The whole picture's third child is a finish shown only while intact.
      if (engine::GameObject* finish = completeHelmetSpriteRenderer->gameObject().child(2)) {
        if (auto* sprite = finish->getComponent<engine::Sprite>()) sprite->setEnabled(false);
      }
    }
  }
  if (partsDestroyed < static_cast<int>(parts.size()) && parts[partsDestroyed]) parts[partsDestroyed]->Release();
  ++partsDestroyed;
  if (partsDestroyed >= static_cast<int>(parts.size())) IsDestroyed = true;
  PlayHitSound(world(), takeDamageSound);
}

void Helmet::Repair() {
  IsDestroyed = false;
  partsDestroyed = 0;
  for (const auto& part : parts) {
    if (part) part->Repair();
  }
}

}  // namespace game
