#include "game/ui/play_button.h"

#include <stdexcept>

#include "engine/log/log.h"
#include "game/ads/ad_caller.h"
#include "game/core/campaign_order.h"
#include "game/core/game_manager.h"
#include "game/core/level_loader.h"
#include "game/session/session_choices.h"
#include "game/ui/level_selection_button.h"
#include "game/ui/level_selection_panel.h"
#include "game/ui/level_selector.h"
#include "game/ui/menu_controller.h"

namespace game {

void PlayButton::OnClick() {
  AdCaller::callads(world());
  LevelSelector* selector = LevelSelector::find(world());
  if (LevelSelectionButton* modeButton = LevelSelectionButton::instance(world()); selector && modeButton) {
    selector->SelectedGameMode = modeButton->gameMode;
  }
  world().time().setTimeScale(1);
  if (!replayCheck) stepOverEndOfMode();
  if (!LoadLatestLevel()) return;
  // The next level may open a chapter: it is fought on that chapter's
  // background, as when picked on its page. The loader builds it after the delay.
  if (!replayCheck) {
    SessionChoices& choices = SessionChoices::of(world());
    choices.background = chapterBackground(gameMode, levelsNo(world()));
    choices.OnBackgroundChosen.raise();
  }
  MenuController::Instance(world()).Transition("Match");
}

void PlayButton::stepOverEndOfMode() {
  GameManager* manager = GameManager::Instance(world());
  if (!manager || !manager->settings) return;  // LoadLatestLevel reports it
  int& next = levelsNo(world());
  if (next < static_cast<int>(manager->settings->GetLevels(gameMode).size())) return;
  const std::optional<GameMode> after = modeAfter(gameMode);
  if (!after) return;  // after the last boss level nothing follows
  gameMode = *after;
  next = 0;
  if (LevelSelector* selector = LevelSelector::find(world())) selector->SelectedGameMode = gameMode;
}

bool PlayButton::LoadLatestLevel() {
  if (gameMode != GameMode::Classic && gameMode != GameMode::Midboss && gameMode != GameMode::Boss) {
    throw std::invalid_argument("Unknown game mode");
  }
  GameManager* manager = GameManager::Instance(world());
  LevelLoader* loader = LevelLoader::instance(world());
  if (!manager || !manager->settings || manager->settings->arenaSettings.empty() || !loader) {
    engine::log::error("PlayButton on \"", gameObject().name(), "\": nothing loaded, no ",
                       !loader ? "LevelLoader" : "game manager with arenas");
    return false;
  }
  GameSettings& settings = *manager->settings;
  const int arenas = static_cast<int>(settings.arenaSettings.size());
  const int arenaIndex = arenaFor(manager->GetLevelCompletionCount(gameMode), arenas);
  ArenaSettings* arena = settings.arenaSettings[static_cast<size_t>(arenaIndex)].get();

  int& index = levelsNo(world());
  if (replayCheck) index = LevelSelectionPanel::shared(world()).levelNumber;
  auto& levels = settings.GetLevels(gameMode);
  if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[static_cast<size_t>(index)] || !arena) {
    engine::log::error("PlayButton on \"", gameObject().name(), "\": nothing loaded, no level ", index, " in the ",
                       lockKey(gameMode), " list", arena ? "" : " or no arena");
    return false;
  }
  loader->Load(*levels[static_cast<size_t>(index)], *arena, true, LevelLoader::MenuDelay);
  // The next button plays past the picked level: a replay and the level events follow it.
  LevelSelectionPanel::shared(world()).levelNumber = index;
  return true;
}

}  // namespace game
