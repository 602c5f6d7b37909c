#pragma once
// The secondary network's interstitial, the fallback when the primary
// network has none loaded. It is loaded once the network is initialised and
// again after each show.

#include <string>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "game/ads/ad_network.h"
#include "game/ads/secondary_ad_listener.h"

namespace game {

class SecondaryInterstitial : public engine::Component, public SecondaryAdListener {
public:
  static SecondaryInterstitial* Instance(engine::World& world) { return world.singleton<SecondaryInterstitial>().get(); }

  std::string _androidAdUnitId = "Interstitial_Android";
  std::string _iOsAdUnitId = "Interstitial_iOS";
  std::string _adUnitId;
  bool isLoadedInterok = false;

  void fields(engine::FieldVisitor& v) override { v("_androidAdUnitId", _androidAdUnitId)("_iOsAdUnitId", _iOsAdUnitId); }

  void LoadAd();
  void ShowAd();
  bool hasInter() const { return isLoadedInterok; }

  void onAdLoaded(const std::string& unit) override;
  void onAdFailedToShow(const std::string& unit, const AdError& error) override;
  void onAdOpened(const std::string& unit) override;
  void onAdClosed(const std::string& unit, AdCompletion completion) override;

protected:
  void awake() override;
};

}  // namespace game
