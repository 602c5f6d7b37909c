#include "game/ui/level_selection_panel.h"

#include "engine/log/log.h"
#include "engine/ui/ui_events.h"
#include "game/core/campaign_order.h"
#include "game/core/game_manager.h"
#include "game/core/level_loader.h"
#include "game/ui/level_button.h"
#include "game/ui/level_selection_button.h"
#include "game/ui/lock_btn_levels.h"

namespace game {

void LevelSelectionPanel::popbtn(int num) {
  if (!gameManager) gameManager = GameManager::Instance(world());
  LevelSelectionButton* modeButton = LevelSelectionButton::instance(world());
  if (!gameManager || !gameManager->settings || !modeButton) {
    engine::log::error("LevelSelectionPanel on \"", gameObject().name(), "\": level ", num,
                       " not picked, no ", !modeButton ? "game-mode button" : "game manager with its settings");
    return;
  }
  auto& levels = gameManager->settings->GetLevels(modeButton->gameMode);
  // Valid numbers run from 0 to size - 1: with 8 levels, 7 passes and 8 is refused, and so is an
  // entry that is null.
  if (num < 0 || num >= static_cast<int>(levels.size()) || !levels[static_cast<size_t>(num)]) {
    engine::log::error("LevelSelectionPanel on \"", gameObject().name(), "\": no level ", num, " in the ",
                       game::lockKey(modeButton->gameMode), " list");
    return;
  }
  if (!LevelLoader::instance(world())) engine::log::warn("LevelSelectionPanel: the LevelLoader is null");
  if (auto* play = getComponent<LevelButton>()) {
    play->Level = levels[static_cast<size_t>(num)];
  } else {
    engine::log::error("LevelSelectionPanel on \"", gameObject().name(), "\" has no LevelButton to hold the level");
  }
  Shared& state = shared(world());
  state.levelNumber = num;
  // The lock key comes from the object selected in the UI, not from num, so the pick relies on the
  // click that called it.
  engine::GameObject* pressed = engine::UiEvents::of(world()).selected();
  if (auto* lock = pressed ? pressed->getComponent<LockBtnLevels>() : nullptr) {
    state.lockKey = lock->key;
  } else {
    engine::log::warn("LevelSelectionPanel: level ", num, " picked without a pressed level button; the lock key stays \"",
                      state.lockKey, "\"");
  }
}

}  // namespace game
