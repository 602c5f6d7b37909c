#pragma once
// The store screen: the player's gold, the item-type tabs, and an item panel
// of one element per catalogue item of the chosen type, for the chosen side.

#include <string>

#include "engine/assets/object_assets.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/types/game_types.h"
#include "game/ui/menu_state.h"
#include "game/ui/store_panel_settings.h"

namespace game {

class Item;

class StoreMenuState : public MenuState {
public:
  static constexpr float EnterBlock = 2;
  static constexpr float EnterDelay = 0.5f;  // the panel shows and its parts start sliding
  static constexpr float ExitDelay = 1;      // the parts slide away, then the panel goes
  static constexpr float ExitFade = 1;

  // The world's store state; unset before one is made and once it is gone.
  static StoreMenuState* instance(engine::World& world) { return world.singleton<StoreMenuState>().get(); }

  engine::AssetRef<StorePanelSettings> settings;
  engine::AssetRef<engine::Template> storeItemTemplate;  // its root carries a StoreItemElement
  engine::Ref<engine::RectTransform> storePanel, bottomButtons, returnButton, itemPanel;
  engine::Ref<engine::GameObject> itemPanelContent;
  engine::Ref<engine::Text> itemPanelText, goldText;
  engine::Ref<engine::Button> switchPlayerButton;
  engine::Ref<engine::Text> switchPlayerButtonText;
  engine::Vec2 bottomButtonsPosition{0, 0}, returnButtonPosition{0, 0}, itemPanelPosition{0, 0};
  Side playerSide = Side::Left;
  ItemType currentItemType = ItemType::Headwear;

  void fields(engine::FieldVisitor& v) override;

  void OnEnter() override;
  void OnExit() override;
  void PopulateItemPanel(ItemType itemType, Side side);
  // The type of the StoreItemTypeButton on `button`.
  void OnClickStoreItemButton(engine::GameObject* button);
  void OnSwitchPlayerSide();
  void leftSide() { playerSide = Side::Left; }
  void rightSide() { playerSide = Side::Right; }
  void OnBuyItem();
  void OnEquipItem(const Item& item);

protected:
  void awake() override;
  void onDestroy() override;

private:
  // Every tab under the store panel, shown or not: a tab that appears after
  // the entry must answer too.
  void bindTypeButtons(bool bind);
  void bindSwitch(bool bind);
  void listen(bool on);
  void showGold();
  void fadeBackToMenus();
  void missing(const char* field) const;
};

}  // namespace game
