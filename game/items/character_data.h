#pragma once
// One fighter's side, size, team, difficulty, colour and equipment. The nine
// named fields of the look are what the save file keeps; the item map is the
// working copy of the equipment, rebuilt by Load.

#include <map>
#include <string>

#include "engine/core/fields.h"
#include "game/fighter/fighter_look.h"
#include "game/types/game_types.h"

namespace engine {
class World;
}

namespace game {

class CharacterSettings;
class Item;

class CharacterData : public FighterLook {
public:
  std::map<ItemType, std::string> items;

  CharacterData() : FighterLook(1.3f) {}
  // Copies the look of the settings, then builds the item map.
  explicit CharacterData(const CharacterSettings& settings);

  void fields(engine::FieldVisitor& v) {
    v("side", side)("scale", scale)("difficulty", difficulty)("team", team)("color", color)("headwear", headwear)(
        "weapon", weapon)("eyes", eyes)("face", face);
  }

  // A scale or difficulty read from a save outside (0, 100] is reported and set back to its default.
  void restored(engine::ReadContext& ctx);

  void Load();
  // The entry of `type`, entered empty first when missing.
  const std::string& GetItem(ItemType type);
  // Applies the store's current selection.
  void EquipItem(engine::World& world);
  void UnequipItem(const Item& item);
  bool IsHoldingItem(const Item& item) const;
  // Copies the weapon, headwear, colour and eyes entries back into the named fields.
  void UpdateData();
};

}  // namespace game
