/*
 * Checks ad network settings and collects its findings as readable messages, going on after the
 * first so that one run lists them together. An empty result is what lets
 * HouseAdNetwork::fromAsset build a serving network, whose code then relies on these limits
 * without testing them again.
 */
#include "game/ads/house_ad_settings.h"

#include <set>

#include "game/ads/house_ad_panel.h"

namespace game {

std::vector<std::string> HouseAdNetworkSettings::problems() const {
  std::vector<std::string> found;
  if (networkName.empty()) found.push_back("networkName is empty");
  // Written as a negated range so that NaN, which fails both comparisons, is reported too.
  if (!(fillRate >= 0 && fillRate <= 1)) found.push_back("fillRate " + std::to_string(fillRate) + " is not within 0..1");
  const std::pair<const char*, float> times[] = {{"loadDelay", loadDelay},
                                                 {"loadDelaySpread", loadDelaySpread},
                                                 {"initializationDelay", initializationDelay},
                                                 {"closeButtonDelay", closeButtonDelay},
                                                 {"videoLength", videoLength}};
  for (const auto& [field, seconds] : times) {
    if (seconds < 0) found.push_back(std::string(field) + " is negative");
  }
  // The shortest load takes loadDelay minus the spread, which must not fall below 0.
  if (loadDelaySpread > loadDelay) found.push_back("loadDelaySpread is more than loadDelay");
  if (!(bannerRefreshPeriod > 0)) found.push_back("bannerRefreshPeriod is not above 0");
  // The network takes remainders by the number of creatives, so 0 would be a division by zero.
  if (creatives.empty()) found.push_back("there are no creatives");
  for (size_t i = 0; i < creatives.size(); ++i) {
    if (!creatives[i].picture) found.push_back("creative " + std::to_string(i) + " has no picture");
  }
  std::set<std::string> ids;
  for (const HouseAdUnit& unit : adUnits) {
    if (unit.unitId.empty()) found.push_back("an ad unit has no unitId");
    // Units are stored by id, so a second entry would overwrite the format of the first.
    if (!ids.insert(unit.unitId).second) found.push_back("ad unit \"" + unit.unitId + "\" is listed twice");
  }
  const std::pair<const char*, const engine::AssetRef<engine::Template>*> panels[] = {
      {"bannerTemplate", &bannerTemplate}, {"interstitialTemplate", &interstitialTemplate}, {"videoTemplate", &videoTemplate}};
  for (const auto& [field, panel] : panels) {
    // The order matters: root is asked only of a template that is set and built.
    if (!*panel || !(*panel)->isBuilt()) {
      found.push_back(std::string(field) + " is not set");
    } else if (!(*panel)->root().getComponent<HouseAdPanel>()) {
      found.push_back(std::string(field) + " " + (*panel)->path() + " has no HouseAdPanel on its top object");
    }
  }
  return found;
}

}  // namespace game
