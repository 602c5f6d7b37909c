#pragma once
// One item-type tab of the store: shows that type's items under its title.

#include <string>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "game/types/game_types.h"

namespace game {

class StoreItemTypeButton : public engine::Component {
public:
  engine::Ref<engine::Button> button;
  ItemType itemType = ItemType::Color;
  std::string text = "ItemType";

  void fields(engine::FieldVisitor& v) override { v("button", button)("itemType", itemType)("text", text); }
};

}  // namespace game
