/*
 * Hides all chapter pages, shows the chosen one, then stores its number as the gameplay background
 * and reports the choice.
 */
#include "game/ui/chapter_selection.h"

#include "engine/log/log.h"
#include "game/ads/event_analytics.h"
#include "game/ui/chang_game_play_bg.h"

namespace game {

void ChapterSelection::selChapter(int num) {
  // Checked before anything is hidden, so a bad number or an unset page leaves the current page
  // up.
  if (num < 0 || num >= static_cast<int>(chapertsLevels.size()) || !chapertsLevels[static_cast<size_t>(num)]) {
    engine::log::error("ChapterSelection on \"", gameObject().name(), "\": no chapter page ", num);
    return;
  }
  for (auto& page : chapertsLevels) {
    if (page) page->setActive(false);
  }
  // Shown before the background is set: its level buttons reset it when enabled.
  chapertsLevels[static_cast<size_t>(num)]->setActive(true);
  ChangGamePlayBG::selBg(world()) = num;
  if (EventAnalytics* analytics = EventAnalytics::inst(world())) {
    // Reported counting from 1: chapter 0 goes out as "1".
    analytics->ReportEvent("ChaptersSelection", std::to_string(num + 1));
  }
}

}  // namespace game
