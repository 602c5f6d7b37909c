#pragma once
// What the player chose in this world's session: set by the screens, read by
// the arena, the level loader, the computer opponent, the items and the ads,
// which must not see the screens themselves.

#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"

namespace game {

// The level picked on the level-selection screen and the flags of the level being played.
struct PickedLevel {
  int levelNumber = 0;  // index of the last picked level in its list
  bool ischeckRopeEnable = false;
  bool ischeckShurikenEnable = false;
  std::string lockKey;  // the lock key of the last pressed level button
};

// The store's current choice, shared by both sides and read when a fighter equips it.
struct StoreSelections {
  std::string clrValue;     // last chosen colour
  std::string weaponValue;  // last chosen hand weapon, empty for none
  std::string headwearValue;
  std::string eyesValue;    // last chosen eyes, empty for none
  std::string helmetValue;  // last chosen headwear, empty for none
  int selectWeaponNo = 0;   // chosen throwing weapon, 0 for none
};

struct SessionChoices {
  PickedLevel level;
  int background = 0;  // the gameplay background number; the arena fits its floor to it
  engine::Event<> OnBackgroundChosen;  // the backdrop shows the new number
  StoreSelections store;
  bool storeEditsLeft = true;  // the side the store edits; it opens on the left (player 1)
  // Name of the interface object that was selected when an equip button was
  // last pressed; it carries the slot's word ("Weapons", "Color", "Helmet", "Eyes").
  std::string equipButtonName;
  int coinsWon = 0;  // what the last win paid; a doubled reward reads it

  static SessionChoices& of(engine::World& world) { return world.service<SessionChoices>(); }
};

}  // namespace game
