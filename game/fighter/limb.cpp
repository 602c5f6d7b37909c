/*
 * Looks up a limb's parts once, at creation, and saves the picture's starting colour; without a
 * picture the shade stays white.
 */
#include "game/fighter/limb.h"

#include "engine/core/game_object.h"

namespace game {

void Limb::awake() {
  Rigidbody = getComponent<engine::Rigidbody>();
  SpriteRenderer = getComponent<engine::Sprite>();
  if (SpriteRenderer) shade = SpriteRenderer->color;
  Collider = getComponent<engine::Collider>();
}

}  // namespace game
