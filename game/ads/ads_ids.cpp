/*
 * Keeps the interstitial switch in the app's preferences, where it outlasts a run, and sets it at
 * creation.
 */
#include "game/ads/ads_ids.h"

#include "engine/core/game_object.h"
#include "engine/platform/app_storage.h"
#include "engine/platform/device.h"

namespace game {

bool AdsIds::interstitialsStopped(engine::World& world) {
  return engine::AppStorage::of(world).preferences().getInt(StopAdsKey) != 0;
}

void AdsIds::awake() {
  const engine::Device& device = engine::Device::of(world());
  // Either condition is enough, and exactly 1024 MB counts as low. The flag is only set here,
  // never cleared.
  if (device.operatingSystem().find("API-27") != std::string::npos ||
      device.memoryMegabytes() <= LowMemoryMegabytes) {
    engine::AppStorage::of(world()).preferences().setInt(StopAdsKey, 1);
  }
  world().dontDestroyOnLoad(gameObject());
  world().claimSingleton(*this);
}

}  // namespace game
