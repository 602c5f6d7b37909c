#include "game/ads/banner_hider.h"

#include "engine/platform/app_storage.h"
#include "game/ads/primary_ads_client.h"

namespace game {

void BannerHider::onEnable() {
  if (PrimaryAdsClient* ads = PrimaryAdsClient::_instance(world())) ads->HideBanner();
}

// Only a banner that was asked for at start comes back.
void BannerHider::onDisable() {
  PrimaryAdsClient* ads = PrimaryAdsClient::_instance(world());
  if (ads && engine::AppStorage::of(world()).preferences().getInt(PrimaryAdsClient::AdsStopKey) == 0) ads->ShowBanner();
}

}  // namespace game
