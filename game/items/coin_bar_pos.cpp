#include "game/items/coin_bar_pos.h"

namespace game {

void CoinBarPos::showBars(bool shown) {
  for (const auto& bar : {coinBar1, coinBar2}) {
    if (bar) bar->setActive(shown);
  }
}

}  // namespace game
