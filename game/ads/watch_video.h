#pragma once
// The way to a rewarded video: from the primary network if it has one
// loaded, otherwise from the secondary network. Without a network, without a
// loaded video, or while an ad covers the screen nothing happens.

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

class WatchVideo : public engine::Component {
public:
  static WatchVideo* instance(engine::World& world) { return world.singleton<WatchVideo>().get(); }

  void CallRewardedAd();

protected:
  void awake() override;
};

}  // namespace game
