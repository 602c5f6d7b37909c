/*
 * Applies a stored on/off choice to one mixer parameter and a pair of indicator objects. Enabling
 * reads the preference and a value change stores it; both go through the same apply step.
 */
#include "game/ui/volume_toggle.h"

#include "engine/audio/audio.h"
#include "engine/log/log.h"
#include "engine/platform/app_storage.h"
#include "engine/ui/toggle.h"

namespace game {

void VolumeToggle::onEnable() {
  const engine::Preferences& prefs = engine::AppStorage::of(world()).preferences();
  // A missing key counts as on; a stored value other than 1 counts as off.
  const bool on = !prefs.hasKey(key()) || prefs.getInt(key()) == 1;
  apply(on);
  // The switch starts where the sound is, so its first click turns it the other way.
  if (auto* toggle = getComponent<engine::Toggle>(); toggle && toggle->isOn != on) toggle->setIsOn(on);
}

void VolumeToggle::OnValueChanged(bool value) {
  apply(value);
  engine::AppStorage::of(world()).preferences().setInt(key(), value ? 1 : 0);
}

void VolumeToggle::apply(bool on) {
  if (mixer) {
    engine::Audio::of(world()).setFloat(*mixer, volumeParameter, on ? OnDecibels : OffDecibels);
  } else {
    engine::log::error("VolumeToggle on \"", gameObject().name(), "\" has no mixer");
  }
  if (volMuson) volMuson->setActive(!on);
  if (volMusoff) volMusoff->setActive(on);
}

}  // namespace game
