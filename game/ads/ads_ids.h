#pragma once
// The advertising settings of the app: the primary network's ad units and
// banner place, the secondary network's game id. It lives through scene
// changes; a second one removes itself. On creation it turns interstitials
// off for good on devices too weak for them.

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "game/ads/ad_network.h"

template <>
struct engine::EnumNames<game::BannerPosition> {
  static constexpr std::string_view typeName = "BannerPosition";
  static constexpr std::array<std::string_view, 7> names{"Top",        "Bottom",      "TopLeft", "TopRight",
                                                         "BottomLeft", "BottomRight", "Center"};
};

namespace game {

class AdsIds : public engine::Component {
public:
  static constexpr const char* StopAdsKey = "StopAds";  // non-zero: no interstitials
  static constexpr int LowMemoryMegabytes = 1024;

  static AdsIds* instance(engine::World& world) { return world.singleton<AdsIds>().get(); }

  std::string primaryBannerId;
  std::string primaryInterstitialId;
  std::string primaryRewardedId;
  BannerPosition adsPosition = BannerPosition::Bottom;
  std::string adsType = "Banner";  // the banner always has the network's standard size
  std::string secondaryGameId;
  bool testMode = false;

  void fields(engine::FieldVisitor& v) override {
    v("primaryBannerId", primaryBannerId)("primaryInterstitialId", primaryInterstitialId)(
        "primaryRewardedId", primaryRewardedId)("adsPosition", adsPosition)("adsType", adsType)(
        "secondaryGameId", secondaryGameId)("testMode", testMode);
  }

  // True when interstitials are off on this device.
  static bool interstitialsStopped(engine::World& world);

protected:
  void awake() override;
};

}  // namespace game
