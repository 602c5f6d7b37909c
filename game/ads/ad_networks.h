#pragma once
// The world's two advertising networks: the primary one, tried first, and the
// secondary one, the fallback. Unless a test puts its own, they are the house
// networks of "ads/primary-network.json" and "ads/secondary-network.json".
// Each is advanced by real time at the start of every frame, so its callbacks
// arrive on the frame loop.

#include <memory>

#include "engine/core/world.h"
#include "game/ads/ad_network.h"

namespace game {

class AdNetworks {
public:
  static constexpr const char* PrimaryAsset = "ads/primary-network.json";
  static constexpr const char* SecondaryAsset = "ads/secondary-network.json";
  // The house networks' chance is seeded, so a run of the game meets the same ads.
  static constexpr unsigned Seed = 20261224;

  explicit AdNetworks(engine::World& world);
  AdNetworks(const AdNetworks&) = delete;
  AdNetworks& operator=(const AdNetworks&) = delete;
  ~AdNetworks();

  static AdNetworks& of(engine::World& world) { return world.service<AdNetworks>(); }

  AdNetwork& primary();
  AdNetwork& secondary();

  // Replaces both networks (tests, a real network's client).
  void use(std::unique_ptr<AdNetwork> primary, std::unique_ptr<AdNetwork> secondary);

private:
  engine::World& world_;
  std::unique_ptr<AdNetwork> primary_, secondary_;
};

}  // namespace game
