#include "game/ui/fader.h"

#include "engine/core/game_object.h"

namespace game {

void Fader::awake() { animator = getComponent<engine::Animator>(); }

void Fader::FadeIn() {
  if (animator) animator->setTrigger(FadeInTrigger);
  HasFadedIn = true;
}

void Fader::FadeIn(float seconds) {
  FadeIn();
  invoke("FadeOut", seconds);
}

// The swaps of screens that an uncover brings join with the menus.
void Fader::FadeOut() {
  if (animator) animator->setTrigger(FadeOutTrigger);
  HasFadedIn = false;
}

}  // namespace game
