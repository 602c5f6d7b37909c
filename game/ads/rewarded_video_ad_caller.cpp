#include "game/ads/rewarded_video_ad_caller.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/platform/app_storage.h"
#include "engine/ui/text.h"
#include "game/ads/primary_ads_client.h"
#include "game/ads/watch_video.h"
#include "game/session/coins.h"
#include "game/core/game_manager.h"
#include "game/core/match_controller.h"
#include "game/session/preference_keys.h"
#include "game/session/session_choices.h"
#include "game/items/game_managers2.h"

namespace game {

void RewardedVideoAdCaller::WatchRewardedVideo() {
  PrimaryAdsClient* primary = PrimaryAdsClient::_instance(world());
  WatchVideo* watch = WatchVideo::instance(world());
  if (!primary || !watch) {
    engine::log::error("RewardedVideoAdCaller on \"", gameObject().name(), "\": no ", !primary ? "PrimaryAdsClient" : "WatchVideo",
                       " in the scene, so no video");
    return;
  }
  // Must be set before CallRewardedAd, which takes the button to reward from this field.
  primary->callBackObject = &gameObject();
  watch->CallRewardedAd();
}

void RewardedVideoAdCaller::VideoWatches() {
  if (isRevive) {
    if (MatchController* match = MatchController::instance(world())) {
      match->startMatchrevive();
    } else {
      engine::log::error("RewardedVideoAdCaller on \"", gameObject().name(), "\": no match to continue");
    }
  }
  if (Double) {
    int& won = SessionChoices::of(world()).coinsWon;
    const int once = won;
    won = addSaturated(once, once);
    if (GameManagers2* labels = GameManagers2::Instance(world()); labels && labels->goldText) {
      labels->goldText->text = std::to_string(won);
    }
    addCoins(once);
    gameObject().setActive(false);
  }
  if (iscoin) addCoins(FreeCoins);
}

void RewardedVideoAdCaller::addCoins(int amount) {
  engine::Preferences& prefs = engine::AppStorage::of(world()).preferences();
  prefs.setInt(PreferenceKeys::Coins, addSaturated(prefs.getInt(PreferenceKeys::Coins), amount));
  GameManagers2::RefreshCoins(world());
}

}  // namespace game
