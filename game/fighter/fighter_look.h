#pragma once
// A fighter's side, size, team, difficulty, colour and equipment by name: what
// the authored settings give and an equipment record starts from, copied as one.
// Each keeps its own default size and writes the fields in its own order.

#include <string>

#include "game/types/game_types.h"

namespace game {

struct FighterLook {
  explicit FighterLook(float defaultScale) : scale(defaultScale) {}

  Side side = Side::Left;
  float scale;
  float difficulty = 1;
  std::string team = "Red";
  std::string color;
  std::string headwear;
  std::string weapon;
  std::string eyes;
  std::string face;
};

}  // namespace game
