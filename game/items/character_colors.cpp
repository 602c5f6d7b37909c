/*
 * Finds a palette colour by a case-sensitive name search in list order.
 */
#include "game/items/character_colors.h"

namespace game {

engine::Color CharacterColors::GetColor(std::string_view name) const {
  for (const CharacterColor& entry : characterColors) {
    if (entry.name == name) return entry.color;
  }
  return {0, 0, 0, 1};
}

}  // namespace game
