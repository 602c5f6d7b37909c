#pragma once
// What one house network is: the name it reports, its ad units, how often and
// how fast it fills, the timings of its panels, the creatives it serves and
// the templates of its three panels. One asset per network.

#include <array>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/object_assets.h"
#include "engine/core/math.h"
#include "engine/draw/picture.h"
#include "game/ads/ad_network.h"

template <>
struct engine::EnumNames<game::AdFormat> {
  static constexpr std::string_view typeName = "AdFormat";
  static constexpr std::array<std::string_view, 3> names{"Banner", "Interstitial", "Rewarded"};
};

namespace game {

struct HouseAdUnit {
  std::string unitId;
  AdFormat format = AdFormat::Interstitial;

  void fields(engine::FieldVisitor& v) { v("unitId", unitId)("format", format); }
};

// One advertisement of the game's own: a 16:9 poster, a title and a line of text.
struct HouseAdCreative {
  engine::AssetRef<engine::Picture> picture;
  std::string title;
  std::string text;
  engine::Color accent{1, 0.714f, 0.153f, 1};  // Sunflower

  void fields(engine::FieldVisitor& v) { v("picture", picture)("title", title)("text", text)("accent", accent); }
};

class HouseAdNetworkSettings : public engine::DataAsset {
public:
  std::string networkName;
  std::vector<HouseAdUnit> adUnits;
  float fillRate = 1;             // the chance that a load finds an ad, 0..1
  float loadDelay = 1;            // real seconds from a load to its answer
  float loadDelaySpread = 0;      // the delay varies by up to this much either way
  bool needsInitialization = false;  // without it the network reports itself initialised from the start
  float initializationDelay = 0;  // real seconds from initialize to its answer
  float closeButtonDelay = 3;     // real seconds before an interstitial can be closed
  float videoLength = 5;          // real seconds of a rewarded video
  float bannerRefreshPeriod = 30; // real seconds between the banner's creatives
  std::vector<HouseAdCreative> creatives;
  engine::AssetRef<engine::Template> bannerTemplate;
  engine::AssetRef<engine::Template> interstitialTemplate;
  engine::AssetRef<engine::Template> videoTemplate;

  void fields(engine::FieldVisitor& v) override {
    v("networkName", networkName)("adUnits", adUnits)("fillRate", fillRate)("loadDelay", loadDelay)(
        "loadDelaySpread", loadDelaySpread)("needsInitialization", needsInitialization)(
        "initializationDelay", initializationDelay)("closeButtonDelay", closeButtonDelay)("videoLength", videoLength)(
        "bannerRefreshPeriod", bannerRefreshPeriod)("creatives", creatives)("bannerTemplate", bannerTemplate)(
        "interstitialTemplate", interstitialTemplate)("videoTemplate", videoTemplate);
  }

  // What keeps these settings from serving ads (a fill rate outside 0..1, a
  // negative time, no creatives, a missing panel template, a unit named
  // twice); empty when they are sound.
  std::vector<std::string> problems() const;
};

}  // namespace game
