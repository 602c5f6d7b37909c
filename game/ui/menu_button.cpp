/*
 * Handles the click that leaves a fight: it calls AdCaller, files the request for the fader,
 * resumes time and, if fade is set, covers the screen.
 */
#include "game/ui/menu_button.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "game/core/time_controller.h"
#include "game/ads/ad_caller.h"

namespace game {

void MenuButton::OnClick() {
  AdCaller::callads(world());
  fader = world().findObjectOfType<Fader>(true);
  // Filed before the fade test, so with fade unset the request waits for an uncover started
  // elsewhere.
  request(world()) = {true, ischeckStore};
  // The cover is timed in scaled time, which would not advance while the game is paused, so time
  // resumes before FadeIn.
  TimeController::ResumeNow(world());
  if (!fade) return;
  if (!fader) {
    engine::log::error("MenuButton on \"", gameObject().name(), "\": no Fader in the scene to cover the way back");
    return;
  }
  fader->FadeIn(FadeOutDuration);
}

}  // namespace game
