#pragma once
// The buy button over a locked option button (its parent). The option stays
// disabled until bought with "Coins"; a purchase is stored for good under the
// option's key followed by "product".

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace game {

class BuyProduct : public engine::Component {
public:
  static constexpr size_t LockPicture = 2;  // the parent's children hidden once bought
  static constexpr size_t PriceLabel = 3;

  int coinsForbuy = 0;
  std::string key;
  engine::Ref<engine::Button> btns;             // its own button
  engine::Ref<engine::GameObject> parentofobj;  // the option button it locks

  void fields(engine::FieldVisitor& v) override { v("coinsForbuy", coinsForbuy)("key", key); }

  // Takes the price once and unlocks the option; a second press, or one
  // after the option was bought, charges nothing.
  void buyproductcash();

  std::string productKey() const { return key + "product"; }
  bool bought() const;

protected:
  void onEnable() override;

private:
  void bindClick();
  void showPrice();
  void unlock();
  void setOptionInteractable(bool interactable);
  void error(const std::string& what) const;
};

}  // namespace game
