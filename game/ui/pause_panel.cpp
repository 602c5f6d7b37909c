/*
 * Stops or restarts the clock through TimeController's static calls, with no easing, and then
 * switches the panel; a missing panel is only reported.
 */
#include "game/ui/pause_panel.h"

#include "engine/log/log.h"
#include "game/core/time_controller.h"

namespace game {

void PausePanel::pausePanelfuns() {
  TimeController::PauseNow(world());
  show(true);
}

void PausePanel::resumefun() {
  TimeController::ResumeNow(world());
  show(false);
}

void PausePanel::show(bool shown) {
  if (pausePanel) {
    pausePanel->setActive(shown);
  } else {
    engine::log::error("PausePanel on \"", gameObject().name(), "\": no pausePanel set");
  }
}

}  // namespace game
