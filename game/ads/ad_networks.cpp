/*
 * Makes each house network on its first request and advances those that exist at every frame's
 * start.
 */
#include "game/ads/ad_networks.h"


#include "game/ads/house_ad_network.h"

namespace game {

AdNetworks::AdNetworks(engine::World& world) : world_(world) {
  world_.hooks().frameBegin.subscribe(this, [this] {
    // Unscaled time keeps ads advancing while the game's clock is slowed or stopped.
    const double realDelta = world_.time().unscaledDeltaTime();
    if (primary_) primary_->update(realDelta);
    if (secondary_) secondary_->update(realDelta);
  });
}

// The hook's callback captures `this`, so it must not outlive the object.
AdNetworks::~AdNetworks() { world_.hooks().frameBegin.unsubscribe(this); }

AdNetwork& AdNetworks::primary() {
  if (!primary_) primary_ = HouseAdNetwork::fromAsset(world_, PrimaryAsset, Seed);
  return *primary_;
}

AdNetwork& AdNetworks::secondary() {
  if (!secondary_) secondary_ = HouseAdNetwork::fromAsset(world_, SecondaryAsset, Seed + 1);
  return *secondary_;
}

// A null argument brings the house network back at the next request.
void AdNetworks::use(std::unique_ptr<AdNetwork> primary, std::unique_ptr<AdNetwork> secondary) {
  primary_ = std::move(primary);
  secondary_ = std::move(secondary);
}

}  // namespace game
