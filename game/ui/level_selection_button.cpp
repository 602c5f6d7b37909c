/*
 * Enabling a button makes it the world's current mode button and acts as a click at once, writing
 * its mode to the level selector.
 */
#include "game/ui/level_selection_button.h"

#include "engine/log/log.h"
#include "game/ui/level_selector.h"

namespace game {

void LevelSelectionButton::onEnable() {
  world().singleton<LevelSelectionButton>() = this;
  levelSelector = LevelSelector::find(world());
  OnClick();
}

void LevelSelectionButton::OnClick() {
  // Tried again here in case the selector was not there when the button was enabled.
  if (!levelSelector) levelSelector = LevelSelector::find(world());
  if (!levelSelector) {
    engine::log::error("LevelSelectionButton on \"", gameObject().name(), "\": no LevelSelector in the scene");
    return;
  }
  levelSelector->SelectedGameMode = gameMode;
}

}  // namespace game
