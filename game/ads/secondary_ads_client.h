#pragma once
// The game's side of the secondary ad network, the fallback: it initialises
// the network, keeps a rewarded video loaded, and on a video watched to its
// end grants the reward to the button that asked for it.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/ads/ad_network.h"
#include "game/ads/secondary_ad_listener.h"

namespace game {

class SecondaryAdsClient : public engine::Component, public SecondaryAdListener {
public:
  static constexpr const char* NoAdsKey = "NoAds";  // non-zero at start: the network is not initialised

  static SecondaryAdsClient* instance(engine::World& world) { return world.singleton<SecondaryAdsClient>().get(); }
  // The reward button of the video shown on this network.
  static engine::Ref<engine::GameObject>& callBackObject(engine::World& world) {
    return world.service<Shared>().callBackObject;
  }

  std::string _androidAdUnitIdReward = "Rewarded_Android";
  std::string _iOSAdUnitReward = "Rewarded_iOS";
  std::string _adUnitIdReward;
  bool isLoadedRewardedok = false;

  void fields(engine::FieldVisitor& v) override {
    v("_androidAdUnitIdReward", _androidAdUnitIdReward)("_iOSAdUnitReward", _iOSAdUnitReward);
  }

  void LoadAdRewarded();
  void ShowAdRewarded();
  bool hasRewarded() const { return isLoadedRewardedok; }

  void onInitialized() override;
  void onInitializationFailed(const AdError& error) override;
  void onAdLoaded(const std::string& unit) override;
  void onAdFailedToShow(const std::string& unit, const AdError& error) override;
  void onAdOpened(const std::string& unit) override;
  void onAdClosed(const std::string& unit, AdCompletion completion) override;

protected:
  void awake() override;
  void start() override;

private:
  struct Shared {
    engine::Ref<engine::GameObject> callBackObject;
  };
};

// The unit of the platform in use: the iOS one on iOS, the Android one elsewhere.
std::string adUnitForPlatform(engine::World& world, const std::string& android, const std::string& iOS);

}  // namespace game
