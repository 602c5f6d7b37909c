#pragma once
// The game's side of the primary ad network: the banner shown at start, one
// interstitial and one rewarded video kept loading, and the grant of a
// watched video's reward to the button that asked for it. The network's
// reward callback only marks the reward; the grant is made on the next frame.

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/ads/ad_network.h"

namespace game {

class PrimaryAdsClient : public engine::Component, public AdListener {
public:
  static constexpr const char* AdsStopKey = "AdsStop";  // non-zero at start: nothing is loaded

  static PrimaryAdsClient* _instance(engine::World& world) { return world.singleton<PrimaryAdsClient>().get(); }

  // The object of the reward button that asked for the video last.
  engine::Ref<engine::GameObject> callBackObject;
  bool isreward = false;  // a reward was earned and is not granted yet

  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  bool HasInterstitialAvailable();
  void ShowInterstialAd();
  bool HasRewardedAvaiable();
  void ShowRewardedAds();
  void ShowBanner();
  void HideBanner();
  void DestoryBanner();
  void HandleRewardBasedVideoRewarded();

  // The network's callbacks.
  void onAdOpened(const std::string& unit) override;
  void onAdClosed(const std::string& unit, AdCompletion completion) override;
  void onUserEarnedReward(const std::string& unit) override;
  void onAdFailedToLoad(const std::string& unit, const AdError& error) override;
  void onAdFailedToShow(const std::string& unit, const AdError& error) override;

protected:
  void awake() override;
  void start() override;
  void update() override;

private:
  AdNetwork& network();
  bool isFullScreen(const std::string& unit);

  bool interstitialMade_ = false;
  // The button whose video is on the screen; taken when the video is shown,
  // so a later press cannot redirect its reward, and let go at the grant.
  engine::Ref<engine::GameObject> rewardTarget_;
};

}  // namespace game
