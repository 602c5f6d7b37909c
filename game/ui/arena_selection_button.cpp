/*
 * Copies the button's own arena index into the scene's LevelSelector on click, and puts an arena's
 * selection picture on the button.
 */
#include "game/ui/arena_selection_button.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/ui/ui_image.h"
#include "game/ui/level_selector.h"

namespace game {

void ArenaSelectionButton::OnClick() {
  LevelSelector* selector = LevelSelector::find(world());
  if (!selector) {
    engine::log::error("ArenaSelectionButton on \"", gameObject().name(), "\": no LevelSelector in the scene");
    return;
  }
  selector->arenaIndex = ArenaIndex;
}

void ArenaSelectionButton::setArena(const ArenaSettings& arena) {
  // The image may sit on a child object; if none is found, the error names the arena's asset path.
  if (auto* image = gameObject().getComponentInChildren<engine::UiImage>(true)) {
    image->picture = arena.selectionButton;
  } else {
    engine::log::error("ArenaSelectionButton on \"", gameObject().name(), "\" has no Image for ", arena.path());
  }
}

}  // namespace game
