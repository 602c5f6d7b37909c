#pragma once
// What the secondary network's two clients share: its loads and failures are
// logged in the same words.

#include <string>

#include "game/ads/ad_network.h"

namespace game {

class SecondaryAdListener : public AdListener {
public:
  void onAdFailedToLoad(const std::string& unit, const AdError& error) override;

protected:
  static void logLoaded(const std::string& unit);
  static void logShowFailure(const std::string& unit, const AdError& error);
};

}  // namespace game
