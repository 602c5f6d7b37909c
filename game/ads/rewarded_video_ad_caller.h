#pragma once
// A button that offers a rewarded video. Its flags say what a watched video
// grants: the match continued after a defeat, the coins of a win doubled
// (once: the button hides itself), or 1000 coins.

#include "engine/core/component.h"

namespace game {

class RewardedVideoAdCaller : public engine::Component {
public:
  static constexpr int FreeCoins = 1000;

  bool isRevive = false;
  bool Double = false;
  bool iscoin = false;

  void fields(engine::FieldVisitor& v) override { v("isRevive", isRevive)("Double", Double)("iscoin", iscoin); }

  void WatchRewardedVideo();  // the button's click
  void VideoWatches();        // the grant

private:
  void addCoins(int amount);
};

}  // namespace game
