/*
 * Loads, shows and reloads the secondary network's interstitial. LoadAd is first called by
 * SecondaryAdsClient when the network is initialised; after that, a close or a failed show calls
 * it again. isLoadedInterok follows the cycle: set by a load's answer, cleared by ShowAd.
 */
#include "game/ads/secondary_interstitial.h"

#include "engine/log/log.h"
#include "game/ads/ad_cover.h"
#include "game/ads/ad_networks.h"
#include "game/ads/event_analytics.h"
#include "game/ads/secondary_ads_client.h"

namespace game {

void SecondaryInterstitial::awake() {
  if (!world().claimSingleton(*this)) return;
  _adUnitId = adUnitForPlatform(world(), _androidAdUnitId, _iOsAdUnitId);
}

void SecondaryInterstitial::LoadAd() {
  engine::log::info("Loading Ad: ", _adUnitId);
  AdNetworks::of(world()).secondary().load(_adUnitId, AdFormat::Interstitial, this);
}

void SecondaryInterstitial::ShowAd() {
  engine::log::info("Showing Ad: ", _adUnitId);
  // Cleared before the show, so hasInter offers this ad no second time while the next one is
  // loading.
  isLoadedInterok = false;
  AdNetworks::of(world()).secondary().show(_adUnitId, this);
}

void SecondaryInterstitial::onAdLoaded(const std::string& unit) {
  isLoadedInterok = true;
  logLoaded(unit);
}

void SecondaryInterstitial::onAdFailedToShow(const std::string& unit, const AdError& error) {
  logShowFailure(unit, error);
  // A failed show brings no next ad by itself, and the flag is already down.
  LoadAd();
}

void SecondaryInterstitial::onAdOpened(const std::string&) {
  AdCover::opened(world());
  if (EventAnalytics* analytics = EventAnalytics::inst(world())) {
    analytics->ReportEvent("Interstitial", AdNetworks::of(world()).secondary().name());
  }
}

void SecondaryInterstitial::onAdClosed(const std::string&, AdCompletion) {
  AdCover::closed(world());
  LoadAd();
}

}  // namespace game
