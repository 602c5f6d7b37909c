/*
 * Makes each piece named in the record's item map, attaches it to the fighter and gathers it in a
 * list for the final sorting step. An empty name, an absent factory or a null result skips that
 * piece alone. The record must have been through Load, and the fighter's Side must already be set,
 * as CharacterFactory::Create does.
 */
#include "game/items/character_dresser.h"

#include "game/fighter/character.h"
#include "game/fighter/helmet.h"
#include "game/fighter/weapon.h"
#include "game/items/character_factory.h"
#include "game/items/item_factories.h"

namespace game {

namespace {

// Eyes and faces sit at the head's centre and turn, scale and mirror with it.
void wearOnHead(engine::GameObject& item, Character& character) {
  if (!character.Limbs || !character.Limbs->head) return;
  // Position and rotation are reset relative to the head, so nothing from the template's own
  // placement remains.
  item.setParent(&character.Limbs->head->gameObject(), false);
  item.transform().setLocalPosition({0, 0, 0});
  item.transform().setLocalRotation(0);
}

}  // namespace

void CharacterDresser::Dress(engine::World& world, Character& character, CharacterData& data) {
  std::vector<engine::GameObject*> worn;
  const std::string& headwear = data.GetItem(ItemType::Headwear);
  if (auto* f = world.findObjectOfType<HeadwearFactory>(); f && !headwear.empty()) {
    if (Helmet* helmet = f->Create(headwear)) {
      helmet->Equip(character);
      worn.push_back(&helmet->gameObject());
    }
  }
  const std::string& weapon = data.GetItem(ItemType::Weapon);
  if (auto* f = world.findObjectOfType<WeaponFactory>(); f && !weapon.empty()) {
    if (Weapon* made = f->Create(weapon)) {
      made->Equip(character);
      worn.push_back(&made->gameObject());
    }
  }
  auto onHead = [&](TemplateFactory* f, ItemType type) {
    const std::string& name = data.GetItem(type);
    if (!f || name.empty()) return;
    if (engine::GameObject* made = f->CreateObject(name)) {
      wearOnHead(*made, character);
      worn.push_back(made);
    }
  };
  onHead(world.findObjectOfType<EyesFactory>(), ItemType::Eyes);
  onHead(world.findObjectOfType<FaceFactory>(), ItemType::Face);
  // Create raised the body before these pieces existed, so they need the same offset: a piece at
  // order 5 goes to 105 and keeps its place among the raised limbs.
  if (character.Side == Side::Left) {
    for (engine::GameObject* item : worn) RaiseSortingOrders(*item, CharacterFactory::LeftSortingOffset);
  }
}

}  // namespace game
