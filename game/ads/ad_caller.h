#pragma once
// Asks for an interstitial: from the primary network if it has one loaded,
// otherwise from the secondary network if it has one, otherwise none. Runs
// when its object is enabled, and before the work of the buttons that lead
// somewhere (menu, play, resume). Off on devices marked "StopAds", without a
// network, and while another ad covers the screen.

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

class AdCaller : public engine::Component {
public:
  static void callads(engine::World& world);
  // The primary network only, without the reachability test.
  static void pausecallads(engine::World& world);

protected:
  void onEnable() override { callads(world()); }
};

}  // namespace game
