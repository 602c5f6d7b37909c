#include "game/ui/coin_bar_pos.h"

#include "game/ads/event_analytics.h"

namespace game {

void CoinBarPos::onEnable() {
  showBars(true);
  if (gameObject().name() != "LosePanel") return;
  if (EventAnalytics* analytics = EventAnalytics::inst(world())) {
    analytics->ReportEvent("Level_Lose", EventAnalytics::playedLevel(world()));
  }
}

void CoinBarPos::showBars(bool shown) {
  for (const auto& bar : {coinBar1, coinBar2}) {
    if (bar) bar->setActive(shown);
  }
}

}  // namespace game
