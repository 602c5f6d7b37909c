#pragma once
// Puts a fighter's equipment on it, from its record: headwear, weapon, eyes
// and face, in that order, each from the scene's factory of its kind. Every
// piece takes the fighter's size and facing.

#include "engine/core/world.h"
#include "game/items/character_data.h"

namespace game {

class Character;

struct CharacterDresser {
  static void Dress(engine::World& world, Character& character, CharacterData& data);
};

}  // namespace game
