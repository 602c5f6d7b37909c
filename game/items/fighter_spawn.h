#pragma once
// Builds a dressed fighter where it stands, from a look written in the scene:
// for check scenes and the equipment sheet, where no arena builds them.

#include <string>

#include "engine/core/component.h"
#include "game/core/game_types.h"

namespace game {

class FighterSpawn : public engine::Component {
public:
  std::string fighterName = "Fighter";  // what the built fighter is called
  game::Side side = game::Side::Left;
  float scale = 1.15f;
  std::string team = "Red";
  std::string color;
  std::string headwear;
  std::string weapon;
  std::string eyes;
  std::string face;

  void fields(engine::FieldVisitor& v) override {
    v("fighterName", fighterName)("side", side)("scale", scale)("team", team)("color", color)("headwear", headwear)(
        "weapon", weapon)("eyes", eyes)("face", face);
  }

protected:
  void start() override;
};

}  // namespace game
