/*
 * Runs the secondary network's rewarded video from initialisation to reward. start initialises the
 * network, and its answer triggers the first loads of both the video and the interstitial. From
 * then on each close or failed show loads the next video. isLoadedRewardedok is true from a load's
 * answer until the next show, and the shared callBackObject holds the button to reward.
 */
#include "game/ads/secondary_ads_client.h"

#include "engine/log/log.h"
#include "engine/platform/app_storage.h"
#include "engine/platform/device.h"
#include "game/ads/ad_cover.h"
#include "game/ads/ad_networks.h"
#include "game/ads/ads_ids.h"
#include "game/ads/secondary_interstitial.h"

namespace game {

std::string adUnitForPlatform(engine::World& world, const std::string& android, const std::string& iOS) {
  return engine::Device::of(world).platform() == "iOS" ? iOS : android;
}

void SecondaryAdsClient::awake() {
  if (!world().claimSingleton(*this)) return;
  _adUnitIdReward = adUnitForPlatform(world(), _androidAdUnitIdReward, _iOSAdUnitReward);
}

void SecondaryAdsClient::start() {
  if (world().singleton<SecondaryAdsClient>().get() != this) return;
  // Returning here skips initialize, and with it the loads that onInitialized would start.
  if (engine::AppStorage::of(world()).preferences().getInt(NoAdsKey) != 0) return;
  const AdsIds* ids = AdsIds::instance(world());
  if (!ids) engine::log::error("SecondaryAdsClient on \"", gameObject().name(), "\": no AdsIds in the scene");
  // Without AdsIds the network still gets its call, with an empty game id and test mode off.
  AdNetworks::of(world()).secondary().initialize(ids ? ids->secondaryGameId : "", ids && ids->testMode, this);
}

// Nothing else asks for the first loads, and without them there is no fallback.
void SecondaryAdsClient::onInitialized() {
  engine::log::info("Secondary ad network initialization complete.");
  LoadAdRewarded();
  if (SecondaryInterstitial* interstitial = SecondaryInterstitial::Instance(world())) interstitial->LoadAd();
}

void SecondaryAdsClient::onInitializationFailed(const AdError& error) {
  engine::log::warn("Secondary ad network initialization failed: ", error.name, " - ", error.message);
}

void SecondaryAdsClient::LoadAdRewarded() {
  engine::log::info("Loading Ad: ", _adUnitIdReward);
  AdNetworks::of(world()).secondary().load(_adUnitIdReward, AdFormat::Rewarded, this);
}

void SecondaryAdsClient::ShowAdRewarded() {
  engine::log::info("Showing Ad: ", _adUnitIdReward);
  isLoadedRewardedok = false;  // this video is used up; the next one is loaded when it closes
  AdNetworks::of(world()).secondary().show(_adUnitIdReward, this);
}

void SecondaryAdsClient::onAdLoaded(const std::string& unit) {
  // Only the rewarded unit may set the flag that hasRewarded reports.
  if (unit != _adUnitIdReward) return;
  isLoadedRewardedok = true;
  logLoaded(unit);
}

void SecondaryAdsClient::onAdFailedToShow(const std::string& unit, const AdError& error) {
  logShowFailure(unit, error);
  // Forgets the button, so a later video cannot reward it for this one. The reload is needed
  // because ShowAdRewarded has already cleared the loaded flag.
  callBackObject(world()) = nullptr;
  LoadAdRewarded();
}

void SecondaryAdsClient::onAdOpened(const std::string&) { AdCover::opened(world()); }

void SecondaryAdsClient::onAdClosed(const std::string& unit, AdCompletion completion) {
  AdCover::closed(world());
  // Read before the shared reference is cleared, since the grant below still needs it. A skipped
  // video clears the reference too.
  engine::GameObject* target = callBackObject(world()).get();
  callBackObject(world()) = nullptr;  // a reward is granted once
  LoadAdRewarded();
  if (completion != AdCompletion::Completed) return;  // skipped: no reward
  engine::log::info("The rewarded ad ", unit, " completed.");
  if (target) world().sendMessage(*target, "VideoWatches");
}

}  // namespace game
