#pragma once
// The authored default look of a fighter; a CharacterData is built from it.

#include <string>

#include "engine/assets/asset.h"
#include "game/core/game_types.h"

namespace game {

class CharacterSettings : public engine::DataAsset {
public:
  Side side = Side::Left;
  float scale = 1;
  std::string team = "Red";
  std::string color;
  std::string headwear;
  std::string weapon;
  std::string eyes;
  std::string face;
  float difficulty = 1;

  void fields(engine::FieldVisitor& v) override {
    v("side", side)("scale", scale)("team", team)("color", color)("headwear", headwear)("weapon", weapon)(
        "eyes", eyes)("face", face)("difficulty", difficulty);
  }
};

}  // namespace game
