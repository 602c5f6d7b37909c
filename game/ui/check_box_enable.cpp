#include "game/ui/check_box_enable.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "game/ui/store_menu_state.h"

namespace game {

void CheckBoxEnable::onEnable() {
  ischecksides(world()) = ischeckSide;
  StoreMenuState* store = StoreMenuState::instance(world());
  if (!store) {
    engine::log::error("CheckBoxEnable on \"", gameObject().name(), "\": no StoreMenuState to tell the side");
    return;
  }
  if (ischeckSide) {
    store->leftSide();
  } else {
    store->rightSide();
  }
}

}  // namespace game
