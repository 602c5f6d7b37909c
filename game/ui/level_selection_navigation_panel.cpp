/*
 * Sets up the level-selection screen in two steps. First awake finds the selector and the game
 * manager and binds the two paging buttons; then start makes one arena button per arena setting,
 * relying on the manager found in awake without looking again.
 */
#include "game/ui/level_selection_navigation_panel.h"

#include "engine/log/log.h"
#include "game/core/game_manager.h"
#include "game/ui/arena_selection_button.h"
#include "game/ui/level_selector.h"

namespace game {

void LevelSelectionNavigationPanel::awake() {
  levelSelector = LevelSelector::find(world());
  gameManager = GameManager::Instance(world());
  bind(nextPanelButton.get(), "nextPanelButton", "LoadNextLevelSelectionPanel");
  bind(previousPanelButton.get(), "previousPanelButton", "LoadPreviousLevelSelectionPanel");
}

void LevelSelectionNavigationPanel::bind(engine::Button* button, const char* field, const char* operation) {
  if (!button || !levelSelector) {
    // With both missing, the message names the button's field.
    engine::log::error("LevelSelectionNavigationPanel on \"", gameObject().name(), "\": ",
                       !button ? field : "the LevelSelector", " is missing; ", operation, " is not bound");
    return;
  }
  engine::UiCall call;
  // The operation is called by name on the selector's object, so the paging itself happens there.
  call.target = &levelSelector->gameObject();
  call.operation = operation;
  button->onClick.push_back(std::move(call));
}

void LevelSelectionNavigationPanel::start() {
  if (!arenaSelectionButton || !arenaSelectionButtonContainer || !gameManager || !gameManager->settings) {
    engine::log::error("LevelSelectionNavigationPanel on \"", gameObject().name(),
                       "\": no arena buttons without arenaSelectionButton, its container and the game manager");
    return;
  }
  const auto& arenas = gameManager->settings->arenaSettings;
  for (size_t i = 0; i < arenas.size(); ++i) {
    engine::GameObject& copy = world().instantiate(arenaSelectionButton->root(), arenaSelectionButtonContainer.get());
    auto* button = copy.getComponent<ArenaSelectionButton>();
    // All copies come from one template, so a component missing here would be missing from the
    // rest too: the copy is removed and the loop ends.
    if (!button) {
      engine::log::error(arenaSelectionButton->path(), " has no ArenaSelectionButton");
      world().destroy(copy);
      return;
    }
    if (arenas[i]) button->setArena(*arenas[i]);
    // The index is the place in arenaSettings. An unset entry still gets a button, so with entry 1
    // unset the third button keeps index 2.
    button->ArenaIndex = static_cast<int>(i);
  }
}

}  // namespace game
