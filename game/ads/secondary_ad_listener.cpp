/*
 * Writes the secondary network's load and show results to the log, so that its clients word them
 * alike.
 */
#include "game/ads/secondary_ad_listener.h"

#include "engine/log/log.h"

namespace game {

// Only logs: no new load is started from here.
void SecondaryAdListener::onAdFailedToLoad(const std::string& unit, const AdError& error) {
  engine::log::warn("Error loading Ad Unit: ", unit, " - ", error.name, " - ", error.message);
}

void SecondaryAdListener::logLoaded(const std::string& unit) { engine::log::info("Ad Loaded: ", unit); }

void SecondaryAdListener::logShowFailure(const std::string& unit, const AdError& error) {
  engine::log::warn("Error showing Ad Unit ", unit, ": ", error.name, " - ", error.message);
}

}  // namespace game
