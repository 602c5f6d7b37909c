#include "game/items/character_data.h"

#include "engine/core/log.h"
#include "engine/storage/app_storage.h"
#include "game/fighter/character_settings.h"
#include "game/items/change_items.h"
#include "game/items/item.h"
#include "game/ui/store_item_element.h"

namespace game {

CharacterData::CharacterData(const CharacterSettings& settings)
    : side(settings.side),
      scale(settings.scale),
      difficulty(settings.difficulty),
      team(settings.team),
      color(settings.color),
      headwear(settings.headwear),
      weapon(settings.weapon),
      eyes(settings.eyes),
      face(settings.face) {
  Load();
}

void CharacterData::Load() {
  items[ItemType::Color] = color;
  items[ItemType::Headwear] = headwear;
  items[ItemType::Weapon] = weapon;
  items[ItemType::Eyes] = eyes;
  items[ItemType::Face] = face;
}

const std::string& CharacterData::GetItem(ItemType type) { return items[type]; }

void CharacterData::EquipItem() {
  if (engine::AppStorage::preferences().getInt("ischeckEquip") == 1) {
    // Only the slot named by the pressed button changes; the buttons that
    // choose nothing carry their slot's word too.
    const std::string& button = StoreItemElement::btnName;
    if (button.find("Weapons") != std::string::npos) {
      engine::log::info("throwing weapon ", ChangeItems::selectWeaponNo);
      // With a throwing weapon chosen the fighter carries no hand weapon.
      items[ItemType::Weapon] = ChangeItems::selectWeaponNo != 0 ? std::string() : ChangeItems::weaponValue;
    } else if (button.find("Color") != std::string::npos) {
      items[ItemType::Color] = ChangeItems::clrValue;
    } else if (button.find("Helmet") != std::string::npos) {
      items[ItemType::Headwear] = ChangeItems::helmetValue;
    } else if (button.find("Eyes") != std::string::npos) {
      items[ItemType::Eyes] = ChangeItems::eyesValue;
    }
  } else {
    // First play: every slot at once.
    items[ItemType::Weapon] = ChangeItems::weaponValue;
    items[ItemType::Color] = ChangeItems::clrValue;
    items[ItemType::Headwear] = ChangeItems::helmetValue;
    items[ItemType::Eyes] = ChangeItems::eyesValue;
  }
  UpdateData();
}

void CharacterData::UnequipItem(const Item& item) {
  items[item.type].clear();
  UpdateData();
}

bool CharacterData::IsHoldingItem(const Item& item) const {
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
