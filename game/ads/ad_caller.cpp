/*
 * Decides whether an interstitial may be asked for now and hands the request to a network's
 * client. Nothing is returned, so a caller goes on the same way whether or not an ad was asked
 * for.
 */
#include "game/ads/ad_caller.h"

#include "engine/log/log.h"
#include "engine/platform/device.h"
#include "game/ads/ad_cover.h"
#include "game/ads/ad_networks.h"
#include "game/ads/ads_ids.h"
#include "game/ads/primary_ads_client.h"
#include "game/ads/secondary_interstitial.h"

namespace game {

void AdCaller::callads(engine::World& world) {
  if (AdsIds::interstitialsStopped(world) || !engine::Device::of(world).isNetworkReachable() || AdCover::isOpen(world)) {
    return;
  }
  // The client may be absent from the world; that counts as having no ad, and the secondary is
  // tried.
  if (PrimaryAdsClient* primary = PrimaryAdsClient::_instance(world); primary && primary->HasInterstitialAvailable()) {
    primary->ShowInterstialAd();
    return;
  }
  SecondaryInterstitial* secondary = SecondaryInterstitial::Instance(world);
  // A ready interstitial is not enough here: the network must also report itself initialised.
  if (secondary && secondary->hasInter() && AdNetworks::of(world).secondary().isInitialized()) {
    secondary->ShowAd();
    engine::log::info("Interstitial asked of the secondary network, ", AdNetworks::of(world).secondary().name());
  }
}

void AdCaller::pausecallads(engine::World& world) {
  if (AdsIds::interstitialsStopped(world) || AdCover::isOpen(world)) return;
  PrimaryAdsClient* primary = PrimaryAdsClient::_instance(world);
  if (primary && primary->HasInterstitialAvailable()) primary->ShowInterstialAd();
}

}  // namespace game
