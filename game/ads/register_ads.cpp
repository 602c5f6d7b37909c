#include "game/ads/register_ads.h"

#include "engine/core/type_registry.h"
#include "game/ads/ad_caller.h"
#include "game/ads/ads_ids.h"
#include "game/ads/banner_hider.h"
#include "game/ads/event_analytics.h"
#include "game/ads/house_ad_panel.h"
#include "game/ads/house_ad_settings.h"
#include "game/ads/primary_ads_client.h"
#include "game/ads/rewarded_video_ad_caller.h"
#include "game/ads/secondary_ads_client.h"
#include "game/ads/secondary_interstitial.h"
#include "game/ads/watch_video.h"

namespace game {

void registerAdsTypes(engine::TypeRegistry& types) {
  types.dataAsset<HouseAdNetworkSettings>("HouseAdNetworkSettings");
  types.component<HouseAdPanel>("HouseAdPanel").op("Close", &HouseAdPanel::Close).op("Click", &HouseAdPanel::Click);
  types.component<AdsIds>("AdsIds");
  types.component<PrimaryAdsClient>("PrimaryAdsClient")
      .op("RequestInterstitial", &PrimaryAdsClient::RequestInterstitial)
      .op("RequestRewardBasedVideo", &PrimaryAdsClient::RequestRewardBasedVideo)
      .op("ShowBanner", &PrimaryAdsClient::ShowBanner)
      .op("HideBanner", &PrimaryAdsClient::HideBanner)
      .op("DestoryBanner", &PrimaryAdsClient::DestoryBanner);
  types.component<SecondaryAdsClient>("SecondaryAdsClient");
  types.component<SecondaryInterstitial>("SecondaryInterstitial");
  types.component<AdCaller>("AdCaller");
  types.component<BannerHider>("BannerHider");
  types.component<WatchVideo>("WatchVideo").op("CallRewardedAd", &WatchVideo::CallRewardedAd);
  types.component<RewardedVideoAdCaller>("RewardedVideoAdCaller")
      .op("WatchRewardedVideo", &RewardedVideoAdCaller::WatchRewardedVideo)
      .op("VideoWatches", &RewardedVideoAdCaller::VideoWatches);
  types.component<EventAnalytics>("EventAnalytics")
      .op("ReportEvent", static_cast<void (EventAnalytics::*)(const std::string&)>(&EventAnalytics::ReportEvent))
      .op("ResumeSession", &EventAnalytics::ResumeSession);
}

}  // namespace game
