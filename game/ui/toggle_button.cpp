/*
 * Keeps a toggle's state and its image's tint together. Tinting runs the set-up first, so the
 * plain colour is recorded before it is ever overwritten.
 */
#include "game/ui/toggle_button.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace game {

void ToggleButton::awake() {
  ButtonEvents::awake();
  OnAwake();
}

void ToggleButton::OnAwake() {
  if (setUp_) return;
  setUp_ = true;
  image = getComponent<engine::UiImage>();
  if (image) {
    normalColor = image->color;
  } else {
    engine::log::error(type().name, " on \"", gameObject().name(), "\": no Image on its object to tint");
  }
}

void ToggleButton::OnClick() {
  // The state flips before the event is raised, so listeners read the new value.
  IsToggled = !IsToggled;
  tint();
  OnToggle.raise();
}

void ToggleButton::ShowToggled(bool on) {
  IsToggled = on;
  tint();
}

void ToggleButton::tint() {
  OnAwake();
  if (image) image->color = IsToggled ? toggledColor : normalColor;
}

}  // namespace game
