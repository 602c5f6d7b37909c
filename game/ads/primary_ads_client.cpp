/*
 * Requests and shows the primary network's banner, interstitial and rewarded video, and hands an
 * earned reward to a button. start makes the first requests unless the stop preference is set;
 * later ones come from the availability checks and follow each full-screen show. A reward travels
 * in steps: ShowRewardedAds fixes the target, the reward callback sets isreward, and the next
 * update calls VideoWatches on that target. Unit ids are looked up in AdsIds at each use, so the
 * callbacks compare against the scene's current settings.
 */
#include "game/ads/primary_ads_client.h"

#include "engine/log/log.h"
#include "engine/platform/app_storage.h"
#include "game/ads/ad_cover.h"
#include "game/ads/ad_networks.h"
#include "game/ads/ads_ids.h"
#include "game/ads/event_analytics.h"
#include "game/ads/rewarded_video_ad_caller.h"

namespace game {

namespace {

constexpr double ReloadDelay = 0.05;  // scaled seconds

// The units of the scene's settings; without settings, empty units the network refuses.
struct Units {
  std::string banner, interstitial, rewarded;
  BannerPosition position = BannerPosition::Bottom;
};

Units ids(engine::World& world) {
  const AdsIds* found = AdsIds::instance(world);
  if (!found) return {};
  return {found->primaryBannerId, found->primaryInterstitialId, found->primaryRewardedId, found->adsPosition};
}

}  // namespace

AdNetwork& PrimaryAdsClient::network() { return AdNetworks::of(world()).primary(); }

void PrimaryAdsClient::awake() { world().claimSingleton(*this); }

void PrimaryAdsClient::start() {
  // A duplicate that lost the claim in awake stops here, or the same units would be requested
  // twice.
  if (world().singleton<PrimaryAdsClient>().get() != this) return;
  if (!AdsIds::instance(world())) engine::log::error("PrimaryAdsClient on \"", gameObject().name(), "\": no AdsIds in the scene");
  if (engine::AppStorage::of(world()).preferences().getInt(AdsStopKey) != 0) return;
  RequestBanner();
  RequestInterstitial();
  RequestRewardBasedVideo();
}

void PrimaryAdsClient::RequestBanner() {
  const Units units = ids(world());
  network().load(units.banner, AdFormat::Banner, this);
  network().showBanner(units.banner, units.position);
}

void PrimaryAdsClient::RequestInterstitial() {
  const std::string unit = ids(world()).interstitial;
  // The first call goes to the network even if the unit is loaded already; later calls leave a
  // loaded unit alone.
  if (interstitialMade_ && network().isLoaded(unit)) return;
  interstitialMade_ = true;
  network().load(unit, AdFormat::Interstitial, this);
}

void PrimaryAdsClient::RequestRewardBasedVideo() {
  network().load(ids(world()).rewarded, AdFormat::Rewarded, this);
}

bool PrimaryAdsClient::HasInterstitialAvailable() {
  const std::string unit = ids(world()).interstitial;
  if (!(interstitialMade_ && network().isLoaded(unit))) RequestInterstitial();
  // Asked again after the request: this call returns true only if the network has the ad at once,
  // otherwise a later call finds it.
  return network().isLoaded(unit);
}

void PrimaryAdsClient::ShowInterstialAd() {
  network().show(ids(world()).interstitial, this);
  // The method is named by a string, so renaming it means changing this too.
  invoke("RequestInterstitial", ReloadDelay);
}

bool PrimaryAdsClient::HasRewardedAvaiable() {
  const std::string unit = ids(world()).rewarded;
  if (!network().isLoaded(unit)) RequestRewardBasedVideo();
  return network().isLoaded(unit);
}

void PrimaryAdsClient::ShowRewardedAds() {
  // Copied before show, because the callbacks that clear or use rewardTarget_ belong to the video
  // started on the next line.
  rewardTarget_ = callBackObject;
  network().show(ids(world()).rewarded, this);
  RequestRewardBasedVideo();
}

void PrimaryAdsClient::ShowBanner() {
  const Units units = ids(world());
  network().showBanner(units.banner, units.position);
}
void PrimaryAdsClient::HideBanner() { network().hideBanner(ids(world()).banner); }
void PrimaryAdsClient::DestoryBanner() { network().destroyBanner(ids(world()).banner); }

void PrimaryAdsClient::HandleRewardBasedVideoRewarded() {
  isreward = true;
  engine::log::info("HandleRewardBasedVideoRewarded event received for ", ids(world()).rewarded);
  invoke("RequestRewardBasedVideo", ReloadDelay);
}

void PrimaryAdsClient::update() {
  if (!isreward) return;
  // Cleared before the grant, so one earned reward calls VideoWatches at most once.
  isreward = false;
  engine::GameObject* target = rewardTarget_.get();
  rewardTarget_ = nullptr;
  if (!target) return;  // granted already, or the button is gone
  if (auto* caller = target->getComponent<RewardedVideoAdCaller>()) caller->VideoWatches();
}

bool PrimaryAdsClient::isFullScreen(const std::string& unit) {
  const Units units = ids(world());
  return unit == units.interstitial || unit == units.rewarded;
}

void PrimaryAdsClient::onAdOpened(const std::string& unit) {
  if (!isFullScreen(unit)) return;
  AdCover::opened(world());
  // Both full-screen formats raise the cover, but only the interstitial is reported to the
  // analytics.
  if (unit != ids(world()).interstitial) return;
  if (EventAnalytics* analytics = EventAnalytics::inst(world())) analytics->ReportEvent("Interstitial", network().name());
}

void PrimaryAdsClient::onAdClosed(const std::string& unit, AdCompletion) {
  if (!isFullScreen(unit)) return;
  AdCover::closed(world());
  // With isreward still set, update has yet to make the grant and needs the target, so it is kept.
  if (unit == ids(world()).rewarded && !isreward) rewardTarget_ = nullptr;  // closed before its end
}

void PrimaryAdsClient::onUserEarnedReward(const std::string&) { HandleRewardBasedVideoRewarded(); }

void PrimaryAdsClient::onAdFailedToLoad(const std::string& unit, const AdError& error) {
  engine::log::info("Primary ad network: no ad for ", unit, ": ", error.name, " - ", error.message);
}

void PrimaryAdsClient::onAdFailedToShow(const std::string& unit, const AdError& error) {
  // No video was seen, so no later reward may reach this button.
  if (unit == ids(world()).rewarded) rewardTarget_ = nullptr;
  engine::log::warn("Primary ad network: could not show ", unit, ": ", error.name, " - ", error.message);
}

}  // namespace game
