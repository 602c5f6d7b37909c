/*
 * Hides the coin bar each time its object is enabled; nothing here shows it again.
 */
#include "game/ui/match_on_show.h"

#include "engine/log/log.h"

namespace game {

void MatchOnShow::onEnable() {
  if (coinBar) {
    coinBar->setActive(false);
  } else {
    engine::log::error("MatchOnShow on \"", gameObject().name(), "\": no coinBar set");
  }
}

}  // namespace game
