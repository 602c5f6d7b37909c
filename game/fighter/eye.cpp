/*
 * Places the iris at a fixed distance from the eye towards another Character, giving up one frame
 * to choose a target whenever it has none.
 */
#include "game/fighter/eye.h"

#include <cmath>

#include "engine/core/world.h"
#include "game/fighter/character.h"

namespace game {

void Eye::chooseTarget() {
  const Character* self = gameObject().getComponentInParent<Character>();
  for (Character* c : world().findObjectsOfType<Character>()) {
    if (c != self) target = &c->transform();
  }
}

void Eye::update() {
  if (!target) {
    chooseTarget();
    return;
  }
  if (!iris) return;
  const engine::Vec3 eye = transform().position();
  const engine::Vec3 d = target->position() - eye;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // At almost zero distance the direction becomes zero, avoiding a division by zero and leaving
  // the iris centred.
  const engine::Vec3 direction = length > 1e-5f ? d * (1 / length) : engine::Vec3{0, 0, 0};
  iris->setPosition(eye + direction * irisDistance);
}

}  // namespace game
