/*
 * Keeps the index of the arena being browsed. The next and previous calls both go through
 * stepArena, which holds the index inside the settings' arena list, while picking an arena
 * directly stores the index as given. These calls change only arenaIndex; building the matching
 * page is left to the caller.
 */
#include "game/ui/level_selector.h"

#include <algorithm>

#include "engine/log/log.h"
#include "game/core/game_manager.h"
#include "game/ui/level_selection_panel.h"

namespace game {

LevelSelector* LevelSelector::find(engine::World& world) { return world.findObjectOfTypeKept<LevelSelector>(true); }

void LevelSelector::awake() { gameManager = GameManager::Instance(world()); }

void LevelSelector::LoadNextLevelSelectionPanel() { stepArena(1); }

void LevelSelector::LoadPreviousLevelSelectionPanel() { stepArena(-1); }

void LevelSelector::LoadLevelSelectionPanelWithArenaIndex(int index) { arenaIndex = index; }

void LevelSelector::stepArena(int by) {
  if (!gameManager) gameManager = GameManager::Instance(world());
  // An empty list has to stop here: last would be -1, and std::clamp is undefined when its upper
  // bound lies below the lower.
  if (!gameManager || !gameManager->settings || gameManager->settings->arenaSettings.empty()) {
    engine::log::error("LevelSelector on \"", gameObject().name(), "\": no game manager with arenas to browse");
    return;
  }
  const int last = static_cast<int>(gameManager->settings->arenaSettings.size()) - 1;
  // The ends do not wrap: with 5 arenas last is 4, so next at 4 stays at 4 and previous at 0 stays
  // at 0.
  arenaIndex = std::clamp(arenaIndex + by, 0, last);
}

void LevelSelector::DestroyOldLevelSelectionPanel() {
  if (auto* page = world().findObjectOfType<LevelSelectionPanel>()) world().destroy(page->gameObject());
}

}  // namespace game
