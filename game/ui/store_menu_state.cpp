#include "game/ui/store_menu_state.h"

#include "engine/platform/app_storage.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "game/session/preference_keys.h"
#include "game/items/item.h"
#include "game/ui/delayed_activator.h"
#include "game/ui/fader.h"
#include "game/ui/menu_button.h"
#include "game/ui/panel_slide_controller.h"
#include "game/ui/screen_steps.h"
#include "game/ui/store_item_element.h"
#include "game/ui/store_item_type_button.h"

namespace game {

namespace {

// These spell the names of the two handler methods. Binding and unbinding must use the same
// constants, or unbind would not find the calls it has to take out.
constexpr const char* TypeButtonOperation = "OnClickStoreItemButton";
constexpr const char* SwitchOperation = "OnSwitchPlayerSide";

// Takes out the calls to `operation` on `target`: the ones this state made.
void unbind(engine::Button& button, const engine::GameObject& target, const char* operation) {
  // Both the target and the operation must match, so calls that lead to other objects, or to other
  // operations of this one, stay on the button.
  std::erase_if(button.onClick, [&](const engine::UiCall& call) {
    return call.target.get() == &target && call.operation == operation;
  });
}

}  // namespace

void StoreMenuState::fields(engine::FieldVisitor& v) {
  MenuState::fields(v);
  v("settings", settings)("storeItemTemplate", storeItemTemplate)("storePanel", storePanel)(
      "bottomButtons", bottomButtons)("returnButton", returnButton)("itemPanel", itemPanel)(
      "itemPanelContent", itemPanelContent)("itemPanelText", itemPanelText)("goldText", goldText)(
      "switchPlayerButton", switchPlayerButton)("switchPlayerButtonText", switchPlayerButtonText)(
      "bottomButtonsPosition", bottomButtonsPosition)("returnButtonPosition", returnButtonPosition)(
      "itemPanelPosition", itemPanelPosition)("playerSide", playerSide)("currentItemType", currentItemType);
}

void StoreMenuState::awake() {
  engine::Ref<StoreMenuState>& slot = world().singleton<StoreMenuState>();
  if (slot && slot.get() != this) {
    engine::log::error("StoreMenuState on \"", gameObject().name(), "\": a second store state; the first one stays");
    return;
  }
  slot = this;
}

void StoreMenuState::onDestroy() {
  // The subscribed callbacks capture this state, so they have to go before it does, even when it
  // is destroyed with the store still open.
  listen(false);
  // Only the registered state clears the slot; when a rejected second one is destroyed, the first
  // stays reachable.
  if (instance(world()) == this) world().singleton<StoreMenuState>() = nullptr;
}

void StoreMenuState::missing(const char* field) const {
  engine::log::error("StoreMenuState \"", stateName, "\" on \"", gameObject().name(), "\": no ", field, " set");
}

void StoreMenuState::OnEnter() {
  ScreenSteps(*this).block(EnterBlock);
  if (storePanel) {
    DelayedActivatorExtensions::SetActiveAfter(storePanel->gameObject(), true, EnterDelay);
  } else {
    missing("storePanel");
  }
  const float slide = ScreenSteps::SlideDuration;
  if (bottomButtons) PanelSlideExtensions::EnterDown(*bottomButtons, slide, EnterDelay, bottomButtonsPosition);
  if (returnButton) PanelSlideExtensions::EnterUp(*returnButton, slide, EnterDelay, returnButtonPosition);
  if (itemPanel) PanelSlideExtensions::EnterUp(*itemPanel, slide, EnterDelay, itemPanelPosition);
  showGold();
  PopulateItemPanel(ItemType::Headwear, playerSide);
  bindTypeButtons(true);
  listen(true);
  bindSwitch(true);
}

void StoreMenuState::OnExit() {
  if (storePanel) DelayedActivatorExtensions::SetActiveAfter(storePanel->gameObject(), false, ExitDelay);
  fadeBackToMenus();
  const float slide = ScreenSteps::SlideDuration;
  if (bottomButtons) PanelSlideExtensions::ExitDown(*bottomButtons, slide, ExitDelay);
  if (returnButton) PanelSlideExtensions::ExitUp(*returnButton, slide, ExitDelay);
  if (itemPanel) PanelSlideExtensions::ExitUp(*itemPanel, slide, ExitDelay);
  // The bindings go at once while the panel stays up for ExitDelay, so a tab or switch pressed on
  // the way out no longer reaches this state.
  bindTypeButtons(false);
  bindSwitch(false);
  listen(false);
}

void StoreMenuState::fadeBackToMenus() {
  Fader* fader = world().findObjectOfType<Fader>(true);
  if (!fader) {
    engine::log::error("StoreMenuState on \"", gameObject().name(), "\": no Fader in the scene to cover the way out");
    return;
  }
  // The uncover goes back to the menus, not onto a fight that is not there.
  MenuButton::request(world()) = {true, false};
  fader->FadeIn(ExitFade);
}

// The balance purchases spend ("Coins"): the save data's gold counts only what
// wins paid, so showing it would promise the wrong amount.
void StoreMenuState::showGold() {
  if (!goldText) return missing("goldText");
  goldText->text = std::to_string(engine::AppStorage::of(world()).preferences().getInt(PreferenceKeys::Coins));
}

void StoreMenuState::bindTypeButtons(bool bind) {
  // Quiet here, because OnEnter has already logged a missing storePanel.
  if (!storePanel) return;
  for (StoreItemTypeButton* tab : storePanel->gameObject().getComponentsInChildren<StoreItemTypeButton>(true)) {
    engine::Button* button = tab->button.get();
    if (!button) {
      engine::log::error("StoreItemTypeButton on \"", tab->gameObject().name(), "\": no button set");
      continue;
    }
    unbind(*button, gameObject(), TypeButtonOperation);  // never twice, however often entered
    if (bind) {
      // The tab's own object travels as the call's argument; OnClickStoreItemButton reads the item
      // type and title from it, so one handler serves all tabs.
      button->onClick.push_back(
          {&gameObject(), TypeButtonOperation, {engine::Ref<engine::GameObject>(&tab->gameObject())}});
    }
  }
}

void StoreMenuState::bindSwitch(bool bind) {
  if (!switchPlayerButton) return missing("switchPlayerButton");
  // Taken out before it is added, so entering twice still leaves one call. With two, a single
  // click would flip the side from Left to Right and straight back.
  unbind(*switchPlayerButton, gameObject(), SwitchOperation);
  if (bind) switchPlayerButton->onClick.push_back({&gameObject(), SwitchOperation, {}});
}

void StoreMenuState::listen(bool on) {
  // Both subscriptions are dropped whichever way this is called, so listen(true) twice in a row
  // still leaves one of each, and one purchase refreshes the gold once.
  StoreItemElement::OnBuyItem(world()).unsubscribe(this);
  StoreItemElement::OnEquipItem(world()).unsubscribe(this);
  if (!on) return;
  StoreItemElement::OnBuyItem(world()).subscribe(this, [this] { OnBuyItem(); });
  StoreItemElement::OnEquipItem(world()).subscribe(this, [this](const Item& item) { OnEquipItem(item); });
}

void StoreMenuState::PopulateItemPanel(ItemType itemType, Side side) {
  if (!itemPanelContent) return missing("itemPanelContent");
  // The old elements go before the settings and the template are checked. If either is missing,
  // the panel ends up empty instead of still showing the items of another type.
  for (size_t i = 0; i < itemPanelContent->childCount(); ++i) world().destroy(*itemPanelContent->child(i));
  const StorePanelSettings* catalogue = settings.get();
  if (!catalogue) return missing("settings");
  if (!storeItemTemplate) return missing("storeItemTemplate");
  for (size_t i = 0; i < catalogue->items.size(); ++i) {
    const Item* item = catalogue->items[i].get();
    if (!item) {
      engine::log::error(catalogue->path(), ": items[", i, "] is no item; the store skips it");
      continue;
    }
    // Filtering keeps the catalogue's order: from Color, Headwear, Headwear, a request for
    // Headwear instantiates copies for indexes 1 and 2, in that order.
    if (item->type != itemType) continue;
    engine::GameObject& copy = world().instantiate(storeItemTemplate->root(), itemPanelContent.get());
    if (auto* element = copy.getComponent<StoreItemElement>()) {
      // The element keeps the side it was made for and picks the character record by it when
      // equipping, so a change of side has to rebuild the panel.
      element->PlayerSide = side;
    } else {
      engine::log::error(storeItemTemplate->path(), ": no StoreItemElement on its root");
    }
  }
}

void StoreMenuState::OnClickStoreItemButton(engine::GameObject* button) {
  // A null button and an object without the tab component both end in a null tab; the message
  // below tells the two apart.
  StoreItemTypeButton* tab = button ? button->getComponent<StoreItemTypeButton>() : nullptr;
  if (!tab) {
    engine::log::error("StoreMenuState on \"", gameObject().name(),
                       "\": ", button ? "\"" + button->name() + "\"" : "nothing", " is no StoreItemTypeButton");
    return;
  }
  PopulateItemPanel(tab->itemType, playerSide);
  if (itemPanelText) {
    itemPanelText->text = tab->text;
  } else {
    missing("itemPanelText");
  }
  // Remembered for OnSwitchPlayerSide, which refills the panel with the same type for the other
  // side.
  currentItemType = tab->itemType;
}

void StoreMenuState::OnSwitchPlayerSide() {
  // The side must change before the panel is refilled, since the new elements copy it. From Left,
  // one click gives Right, the text "PLAYER 2" and elements for Right.
  playerSide = playerSide == Side::Right ? Side::Left : Side::Right;
  if (switchPlayerButtonText) {
    switchPlayerButtonText->text = playerSide == Side::Left ? "PLAYER 1" : "PLAYER 2";
  } else {
    missing("switchPlayerButtonText");
  }
  PopulateItemPanel(currentItemType, playerSide);
}

void StoreMenuState::OnBuyItem() { showGold(); }

// Refills by the type of the equipped item, with the side the store is on at that moment.
void StoreMenuState::OnEquipItem(const Item& item) { PopulateItemPanel(item.type, playerSide); }

}  // namespace game
