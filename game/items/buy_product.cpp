#include "game/items/buy_product.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/platform/app_storage.h"
#include "engine/ui/text.h"
#include "game/session/coins.h"
#include "game/session/preference_keys.h"
#include "game/items/game_managers2.h"

namespace game {

void BuyProduct::error(const std::string& what) const {
  engine::log::error("BuyProduct on \"", gameObject().name(), "\": ", what);
}

bool BuyProduct::bought() const { return engine::AppStorage::of(world()).preferences().getInt(productKey()) == 1; }

void BuyProduct::onEnable() {
  bindClick();
  parentofobj = gameObject().parent();
  // The two calls that follow use the parent unchecked, so they depend on this return.
  if (!parentofobj) return error("no parent option button to unlock");
  showPrice();
  if (bought()) {
    unlock();
  } else {
    setOptionInteractable(false);
  }
}

void BuyProduct::bindClick() {
  btns = getComponent<engine::Button>();
  if (!btns) return error("no Button to buy with");
  // However often the button is enabled, one click buys once.
  const bool bound = std::any_of(btns->onClick.begin(), btns->onClick.end(), [this](const engine::UiCall& call) {
    // Target and operation must both match; calls others have put on the button do not count.
    return call.target.get() == &gameObject() && call.operation == "buyproductcash";
  });
  if (!bound) btns->onClick.push_back({&gameObject(), "buyproductcash", {}});
}

void BuyProduct::showPrice() {
  engine::GameObject* price = parentofobj->child(PriceLabel);
  engine::Text* label = price ? price->getComponent<engine::Text>() : nullptr;
  if (label) {
    label->text = std::to_string(coinsForbuy);
  } else {
    error("no price label at child " + std::to_string(PriceLabel) + " of \"" + parentofobj->name() + "\"");
  }
}

void BuyProduct::buyproductcash() {
  if (key.empty()) return error("no key set; nothing is sold without one");
  if (coinsForbuy < 0) return error("a price below 0 (" + std::to_string(coinsForbuy) + ") is refused");
  engine::Preferences& prefs = engine::AppStorage::of(world()).preferences();
  if (prefs.getInt(productKey()) != 1) {
    const int coins = prefs.getInt(PreferenceKeys::Coins);
    if (coins < coinsForbuy) return;  // too few coins: nothing happens
    // Both in the same frame, so they reach the disk at the same save moment;
    // the item first, so no moment has the coins gone without it.
    prefs.setInt(productKey(), 1);
    prefs.setInt(PreferenceKeys::Coins, addSaturated(coins, -std::int64_t{coinsForbuy}));
    GameManagers2::RefreshCoins(world());
  }
  unlock();
}

void BuyProduct::unlock() {
  if (btns) btns->interactable = false;  // nothing left to buy
  gameObject().setActive(false);
  // Reachable without a parent, since the click is bound before the parent is looked up; the
  // purchase is stored all the same.
  if (!parentofobj) return;
  for (size_t index : {LockPicture, PriceLabel}) {
    // A missing child is skipped, so an option without a lock picture still unlocks.
    if (engine::GameObject* part = parentofobj->child(index)) part->setActive(false);
  }
  setOptionInteractable(true);
}

void BuyProduct::setOptionInteractable(bool interactable) {
  if (auto* option = parentofobj->getComponent<engine::Button>()) {
    option->interactable = interactable;
  } else {
    error("no Button on the option \"" + parentofobj->name() + "\" to " + (interactable ? "enable" : "disable"));
  }
}

}  // namespace game
