#pragma once
// One item entry of the store's item panel; its equip button dresses the
// fighter of the element's side with the store's current choice.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/session/session_choices.h"
#include "game/types/game_types.h"

namespace game {

class Item;

class StoreItemElement : public engine::Component {
public:
  struct Shared {
    engine::Event<> OnBuyItem;
    engine::Event<const Item&> OnEquipItem;
    engine::Event<const Item&> OnUnequipItem;
  };
  static std::string& btnName(engine::World& world) { return SessionChoices::of(world).equipButtonName; }
  static engine::Event<>& OnBuyItem(engine::World& world) { return world.service<Shared>().OnBuyItem; }
  static engine::Event<const Item&>& OnEquipItem(engine::World& world) { return world.service<Shared>().OnEquipItem; }
  static engine::Event<const Item&>& OnUnequipItem(engine::World& world) {
    return world.service<Shared>().OnUnequipItem;
  }

  Side PlayerSide = Side::Left;
  engine::Ref<engine::Button> buyButton, equipButton, unequipButton;
  engine::Ref<engine::UiImage> icon;
  engine::Ref<engine::Text> goldText;

  void fields(engine::FieldVisitor& v) override {
    v("PlayerSide", PlayerSide)("buyButton", buyButton)("equipButton", equipButton)("unequipButton", unequipButton)(
        "icon", icon)("goldText", goldText);
  }

  void OnClickEquipButton();
};

}  // namespace game
