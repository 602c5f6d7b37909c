/*
 * Shows either the consent panel or the splash, by a flag in the stored preferences that awake
 * reads and acceptBtn sets.
 */
#include "game/ui/priviacy_poicy_panel.h"

#include "engine/log/log.h"
#include "engine/platform/app_storage.h"
#include "engine/platform/device.h"
#include "game/ui/outside_links.h"

namespace game {

void PriviacyPoicyPanel::awake() {
  // A stored 0 means not accepted; other values go straight to the splash.
  showConsent(engine::AppStorage::of(world()).preferences().getInt(AcceptedKey) == 0);
}

void PriviacyPoicyPanel::acceptBtn() {
  engine::AppStorage::of(world()).preferences().setInt(AcceptedKey, 1);
  showConsent(false);
}

void PriviacyPoicyPanel::exitBtn() { engine::Device::of(world()).quit(); }

void PriviacyPoicyPanel::priviacyPolicy() { OpenOutsideLink(world(), OutsideLink::PrivacyPolicy); }

// The two panels get opposite states in one call. Each is checked on its own, so a missing one is
// reported and the other still switches.
void PriviacyPoicyPanel::showConsent(bool consent) {
  const auto show = [this](const engine::Ref<engine::GameObject>& panel, const char* field, bool active) {
    if (panel) {
      panel->setActive(active);
    } else {
      engine::log::error("PriviacyPoicyPanel on \"", gameObject().name(), "\": ", field, " is not set");
    }
  };
  show(_ppPanel, "_ppPanel", consent);
  show(_splashPanel, "_splashPanel", !consent);
}

}  // namespace game
