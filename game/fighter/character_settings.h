#pragma once
// The authored default look of a fighter; a CharacterData is built from it.

#include "engine/assets/asset.h"
#include "game/fighter/fighter_look.h"

namespace game {

class CharacterSettings : public engine::DataAsset, public FighterLook {
public:
  CharacterSettings() : FighterLook(1) {}

  void fields(engine::FieldVisitor& v) override {
    v("side", side)("scale", scale)("team", team)("color", color)("headwear", headwear)("weapon", weapon)(
        "eyes", eyes)("face", face)("difficulty", difficulty);
  }
};

}  // namespace game
