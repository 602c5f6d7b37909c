/*
 * Answers a press of an equip button by having the saved character record of the element's side
 * equip. The pressed object's name is stored first, since EquipItem is handed only the world and
 * no item.
 */
#include "game/ui/store_item_element.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/ui/ui_events.h"
#include "game/core/game_manager.h"

namespace game {

void StoreItemElement::OnClickEquipButton() {
  engine::GameObject* pressed = engine::UiEvents::of(world()).selected();
  // With nothing selected the name is emptied, so the word of an earlier press does not linger.
  btnName(world()) = pressed ? pressed->name() : std::string();
  GameManager* manager = GameManager::Instance(world());
  if (!manager) {
    engine::log::error("StoreItemElement on \"", gameObject().name(), "\": no GameManager whose fighter to dress");
    return;
  }
  GameData& data = manager->GameData();
  auto& record = PlayerSide == Side::Left ? data.player1CharacterData : data.player2CharacterData;
  if (!record) {
    engine::log::error("StoreItemElement on \"", gameObject().name(), "\": no ",
                       PlayerSide == Side::Left ? "player1CharacterData" : "player2CharacterData", " to dress");
    return;
  }
  record->EquipItem(world());
}

}  // namespace game
