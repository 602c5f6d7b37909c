/*
 * Hides the listed weapons on enable, then shows the one at the world's shared index; a bad index
 * or unset entry leaves them hidden.
 */
#include "game/items/weapons_change.h"

#include "engine/log/log.h"

namespace game {

void WeaponsChange::onEnable() {
  for (const auto& weapon : allWeapons) {
    if (weapon) weapon->setActive(false);
  }
  const int shown = weaponsCount(world());
  if (shown < 0 || static_cast<size_t>(shown) >= allWeapons.size() || !allWeapons[shown]) {
    engine::log::error("WeaponsChange on \"", gameObject().name(), "\": no weapon ", shown, " in allWeapons");
    return;
  }
  allWeapons[shown]->setActive(true);
}

}  // namespace game
