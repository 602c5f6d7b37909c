#pragma once
// The consent screen that opens the game: until the player has accepted the
// privacy policy once on this device, the consent panel shows and the splash
// waits behind it; after that every start goes straight to the splash.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/session/preference_keys.h"

namespace game {

class PriviacyPoicyPanel : public engine::Component {
public:
  static constexpr const char* AcceptedKey = PreferenceKeys::PolicyAccepted;

  engine::Ref<engine::GameObject> _ppPanel;      // the consent panel
  engine::Ref<engine::GameObject> _splashPanel;  // the splash, shown once accepted

  void fields(engine::FieldVisitor& v) override { v("_ppPanel", _ppPanel)("_splashPanel", _splashPanel); }

  void acceptBtn();
  void exitBtn();
  void priviacyPolicy();

protected:
  // Decided before anything under it starts, so the splash never begins behind the consent.
  void awake() override;

private:
  void showConsent(bool consent);
};

}  // namespace game
