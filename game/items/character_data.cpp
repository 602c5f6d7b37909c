#include "game/items/character_data.h"

#include "engine/log/log.h"
#include "engine/platform/app_storage.h"
#include "game/session/preference_keys.h"
#include "game/session/session_choices.h"
#include "game/fighter/character_settings.h"
#include "game/items/item.h"

namespace game {

CharacterData::CharacterData(const CharacterSettings& settings) : FighterLook(settings) { Load(); }

void CharacterData::restored(engine::ReadContext& ctx) {
  // Far beyond any look or level: a larger value can only be damage.
  constexpr float Largest = 100;
  // NaN fails both comparisons and infinity the second, so neither gets through; 100 itself is
  // accepted.
  const auto usable = [](float value) { return value > 0 && value <= Largest; };
  const CharacterData defaults;
  engine::keepIfValid(usable(scale), ctx, "scale", scale, defaults.scale, "above 0 and at most 100");
  engine::keepIfValid(usable(difficulty), ctx, "difficulty", difficulty, defaults.difficulty, "above 0 and at most 100");
}

void CharacterData::Load() {
  items[ItemType::Color] = color;
  items[ItemType::Headwear] = headwear;
  items[ItemType::Weapon] = weapon;
  items[ItemType::Eyes] = eyes;
  items[ItemType::Face] = face;
}

// Can't be const, since operator[] adds a missing slot. The reference stays valid while other
// slots are added, as std::map doesn't move its entries.
const std::string& CharacterData::GetItem(ItemType type) { return items[type]; }

void CharacterData::EquipItem(engine::World& world) {
  const StoreSelections& chosen = SessionChoices::of(world).store;
  if (engine::AppStorage::of(world).preferences().getInt(PreferenceKeys::EquipOnePerPress) == 1) {
    // Only the slot named by the pressed button changes; the buttons that
    // choose nothing carry their slot's word too.
    const std::string& button = SessionChoices::of(world).equipButtonName;
    if (button.find("Weapons") != std::string::npos) {
      // With a throwing weapon chosen the fighter carries no hand weapon.
      items[ItemType::Weapon] = chosen.selectWeaponNo != 0 ? std::string() : chosen.weaponValue;
    } else if (button.find("Color") != std::string::npos) {
      items[ItemType::Color] = chosen.clrValue;
    } else if (button.find("Helmet") != std::string::npos) {
      items[ItemType::Headwear] = chosen.helmetValue;
    } else if (button.find("Eyes") != std::string::npos) {
      items[ItemType::Eyes] = chosen.eyesValue;
    }
  } else {
    // First play: every slot at once.
    items[ItemType::Weapon] = chosen.weaponValue;
    items[ItemType::Color] = chosen.clrValue;
    items[ItemType::Headwear] = chosen.helmetValue;
    items[ItemType::Eyes] = chosen.eyesValue;
  }
  UpdateData();
}

void CharacterData::UnequipItem(const Item& item) {
  // Empties the slot by type, whichever item name it holds.
  items[item.type].clear();
  UpdateData();
}

bool CharacterData::IsHoldingItem(const Item& item) const {
  // Looks up with find so that asking adds no slot; the answer comes from the map, not the named
  // fields.
  auto it = items.find(item.type);
  return it != items.end() && it->second == item.itemName;
}

void CharacterData::UpdateData() {
  weapon = GetItem(ItemType::Weapon);
  headwear = GetItem(ItemType::Headwear);
  color = GetItem(ItemType::Color);
  eyes = GetItem(ItemType::Eyes);
}

}  // namespace game
