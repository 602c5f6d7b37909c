/*
 * Each click switches the pause panel and changes the clock, through the scene's TimeController
 * when there is one and directly through its static calls otherwise. The two helpers report a
 * missing reference and let the click go on.
 */
#include "game/ui/pause_buttons.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/time_controller.h"
#include "game/ads/ad_caller.h"

namespace game {

namespace {

// Without a controller the clock is stopped or started at once.
TimeController* timeController(const ButtonEvents& button) {
  TimeController* controller = button.world().findObjectOfType<TimeController>(true);
  if (!controller) {
    engine::log::error(button.type().name, " on \"", button.gameObject().name(),
                       "\": no TimeController in the scene; the clock is set at once");
  }
  return controller;
}

// A missing panel does not end the click, so the clock still stops or starts without it.
void setActive(const engine::Ref<engine::GameObject>& panel, bool active, const ButtonEvents& button) {
  if (panel) {
    panel->setActive(active);
  } else {
    engine::log::error(button.type().name, " on \"", button.gameObject().name(), "\": no pausePanel set");
  }
}

}  // namespace

void PauseButton::OnClick() {
  setActive(pausePanel, true, *this);
  if (TimeController* controller = timeController(*this)) {
    // Eased over a quarter of a second, while the fallback below stops the clock with no easing.
    controller->Pause(PauseChangeDuration);
  } else {
    TimeController::PauseNow(world());
  }
}

void ResumeButton::OnClick() {
  AdCaller::callads(world());
  if (TimeController* controller = timeController(*this)) {
    controller->Resume();
  } else {
    TimeController::ResumeNow(world());
  }
  setActive(pausePanel, false, *this);
}

}  // namespace game
