#include "game/ui/vibration_toggle.h"

#include "engine/ui/toggle.h"
#include "game/core/knockout_vibration.h"

namespace game {

void VibrationToggle::onEnable() {
  const bool on = KnockoutVibration::switchedOn(world());
  show(on);
  // The switch starts where the choice is, so its first click turns it the other way.
  if (auto* toggle = getComponent<engine::Toggle>(); toggle && toggle->isOn != on) toggle->setIsOn(on);
}

void VibrationToggle::OnValueChanged(bool value) {
  KnockoutVibration::store(world(), value);
  show(value);
}

void VibrationToggle::show(bool on) {
  if (onPicture) onPicture->setActive(on);
  if (offPicture) offPicture->setActive(!on);
}

}  // namespace game
