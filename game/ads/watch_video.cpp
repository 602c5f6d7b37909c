/*
 * Picks the network that plays a rewarded video for a button's click, trying the primary one first
 * and checking that no ad is already open.
 */
#include "game/ads/watch_video.h"

#include "engine/platform/device.h"
#include "game/ads/ad_cover.h"
#include "game/ads/primary_ads_client.h"
#include "game/ads/secondary_ads_client.h"

namespace game {

void WatchVideo::awake() { world().claimSingleton(*this); }

void WatchVideo::CallRewardedAd() {
  // A press while a video plays must not start a second one.
  if (!engine::Device::of(world()).isNetworkReachable() || AdCover::isOpen(world())) return;
  PrimaryAdsClient* primary = PrimaryAdsClient::_instance(world());
  // This check also requests a video if none is loaded, so a press served by the secondary network
  // still prepares the primary one.
  if (primary && primary->HasRewardedAvaiable()) {
    primary->ShowRewardedAds();
    return;
  }
  SecondaryAdsClient* secondary = SecondaryAdsClient::instance(world());
  if (!secondary || !secondary->hasRewarded()) return;
  secondary->ShowAdRewarded();
  SecondaryAdsClient::callBackObject(world()) = primary ? primary->callBackObject : nullptr;
}

}  // namespace game
