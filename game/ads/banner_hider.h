#pragma once
// On a screen whose own controls sit where the banner docks: the banner
// hides while the screen shows and comes back when it goes.

#include "engine/core/component.h"

namespace game {

class BannerHider : public engine::Component {
protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
