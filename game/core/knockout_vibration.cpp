#include "game/core/knockout_vibration.h"

#include "engine/platform/app_storage.h"
#include "engine/platform/device.h"
#include "game/core/match_controller.h"
#include "game/session/preference_keys.h"

namespace game {

bool KnockoutVibration::switchedOn(engine::World& world) {
  const engine::Preferences& prefs = engine::AppStorage::of(world).preferences();
  return !prefs.hasKey(PreferenceKeys::Vibration) || prefs.getInt(PreferenceKeys::Vibration) == 1;
}

void KnockoutVibration::store(engine::World& world, bool on) {
  engine::AppStorage::of(world).preferences().setInt(PreferenceKeys::Vibration, on ? 1 : 0);
}

void KnockoutVibration::onEnable() {
  MatchController::OnRoundEnded(world()).subscribe(this, [this] {
    if (switchedOn(world())) engine::Device::of(world()).vibrate(milliseconds);
  });
}

void KnockoutVibration::onDisable() { MatchController::OnRoundEnded(world()).unsubscribe(this); }

}  // namespace game
