#pragma once
// A short shake of the device when a knockout ends a round, where the device
// can (a gamepad's rumble, a phone's vibration in the browser), unless the
// player switched it off in the settings: stored under
// PreferenceKeys::Vibration, on until switched.

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

class KnockoutVibration : public engine::Component {
public:
  int milliseconds = 60;

  void fields(engine::FieldVisitor& v) override { v("milliseconds", milliseconds); }

  // The player's choice as stored.
  static bool switchedOn(engine::World& world);
  static void store(engine::World& world, bool on);

protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
