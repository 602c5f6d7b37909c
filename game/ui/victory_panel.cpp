#include "game/ui/victory_panel.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "engine/platform/app_storage.h"
#include "game/core/campaign_order.h"
#include "game/session/coins.h"
#include "game/core/game_manager.h"
#include "game/core/match_controller.h"
#include "game/items/game_managers2.h"
#include "game/ui/play_button.h"

namespace game {

void VictoryPanel::awake() {
  // Without a container the count is 0, and showStars then touches no star at all.
  starSlots_ = starContainer ? starContainer->childCount() : 0;
  if (!starContainer) engine::log::error("VictoryPanel on \"", gameObject().name(), "\" has no starContainer");
}

void VictoryPanel::onEnable() {
  MatchController::OnPlayerWon(world()).subscribe(this, [this](const LevelCompletionData& data) { OnPlayerWon(data); });
  if (doubleRewardgb) doubleRewardgb->setActive(true);
}

void VictoryPanel::onDisable() { MatchController::OnPlayerWon(world()).unsubscribe(this); }

void VictoryPanel::OnPlayerWon(const LevelCompletionData& data) {
  if (!gameManager) gameManager = GameManager::Instance(world());
  if (!gameManager || !gameManager->settings) {
    engine::log::error("VictoryPanel on \"", gameObject().name(), "\": no game manager with its settings");
    return;
  }
  GameSettings& settings = *gameManager->settings;
  if (data.level) {
    prepareNext(settings, *data.level);
  } else {
    engine::log::error("VictoryPanel on \"", gameObject().name(), "\": a win without its level; no next level");
  }
  showStars(data.stars);

  // The game manager has credited the win already; the panel shows what it paid.
  coins(world()) = paidForStars(data.stars, settings.goldPerStar);
  if (goldText) goldText->text = std::to_string(coins(world()));
  GameManagers2::RefreshCoins(world());
}

void VictoryPanel::prepareNext(GameSettings& settings, const game::Level& won) {
  const std::optional<LevelPlace> next = levelAfter(settings, {won.gameMode, won.index});
  // The unlock comes before the button check, so a panel without a nextButton still opens the next
  // level.
  if (next) engine::AppStorage::of(world()).preferences().setInt(unlockFlag(*next), 1);
  if (!nextButton) {
    engine::log::error("VictoryPanel on \"", gameObject().name(), "\" has no nextButton");
    return;
  }
  nextButton->gameObject().setActive(next.has_value());
  // The won level's list and the index after it: past the end of the list
  // the button itself moves on to the next list and its background.
  nextButton->gameMode = won.gameMode;
  PlayButton::levelsNo(world()) = won.index + 1;
}

void VictoryPanel::showStars(int stars) {
  // The smaller count wins: 3 slots but 2 entries in winStars means only indexes 0 and 1 are
  // visited.
  const size_t slots = std::min(starSlots_, winStars.size());
  for (size_t i = 0; i < slots; ++i) {
    // For 2 stars, indexes 0 and 1 are switched on and index 2 off, which also clears stars left
    // from a better win.
    if (winStars[i]) winStars[i]->setActive(static_cast<int>(i) < stars);
  }
}

}  // namespace game
