/*
 * Keeps the tutorial's page number in world-wide state and, on each turn, redraws the texts and
 * sets the flag that tells the scripted driver which move to show. A timed routine then clears the
 * flag. Enabling and page turns both take this path, showPage() first and startDemonstration()
 * second, and both read the number just stored.
 */
#include "game/extras/tutorial_panel_script.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/control/tap_single_controller_tutorial.h"

namespace game {

namespace {

void clearMoves(TapSingleControllerTutorial::Flags& f) { f = {}; }

// Pages count from 1 and the list from 0, so page 3 reads texts[2]. A list that is too short logs
// an error and gives an empty text; that text is static, so the returned reference stays valid.
const std::string& entry(const std::vector<std::string>& texts, int page, const char* what, const std::string& owner) {
  static const std::string none;
  if (page - 1 < static_cast<int>(texts.size())) return texts[page - 1];
  engine::log::error("TutorialPanelScript on \"", owner, "\": no ", what, " for page ", page);
  return none;
}

}  // namespace

void TutorialPanelScript::awake() { world().singleton<TutorialPanelScript>() = this; }

// The tutorial opens on its first page.
void TutorialPanelScript::onEnable() {
  currentValue(world()) = 1;
  showPage();
  startDemonstration();
}

void TutorialPanelScript::rightleftMovesfun(bool ischeckrightleft) {
  int& page = currentValue(world());
  if (ischeckrightleft) {
    // Five pages wrap round: forward from 5 gives 1, and back from 1 gives 5.
    page = page == PageCount ? 1 : page + 1;
  } else {
    page = page == 1 ? PageCount : page - 1;
  }
  showPage();
  startDemonstration();
}

void TutorialPanelScript::showPage() {
  const int page = currentValue(world());
  const std::string& owner = gameObject().name();
  if (countValues) countValues->text = std::to_string(page) + "/" + std::to_string(PageCount);
  if (headlinetext) headlinetext->text = entry(headline, page, "headline", owner);
  if (movementstipstext) movementstipstext->text = entry(textsForMovements, page, "movement tip", owner);
}

void TutorialPanelScript::startDemonstration() {
  const int page = currentValue(world());
  TapSingleControllerTutorial::Flags& f = TapSingleControllerTutorial::flags(world());
  // What the page before showed ends with it.
  clearMoves(f);
  switch (page) {
    case 1: f.ischeckpunch = true; break;
    case 2: f.ischeckSplit = true; break;
    case 3: f.ischeckHeadbutt = true; break;
    case 4: f.ischeckArmbreaker = true; break;
    default: f.ischeckpunch = true; break;
  }
  // The old routine must stop before the new one starts, or its clearMoves() would wipe the flag
  // set above.
  stopRoutine(timer_);
  timer_ = startRoutine(demonstration(page));
}

engine::Routine TutorialPanelScript::demonstration(int page) {
  TapSingleControllerTutorial::Flags& f = TapSingleControllerTutorial::flags(world());
  // The last page takes 4 s: the flag set by startDemonstration() stands for 2 s, then
  // ischeckBlock for another 2 s.
  if (page == PageCount) {
    co_await engine::WaitSeconds{WalkShowSeconds};
    clearMoves(f);
    f.ischeckBlock = true;
    co_await engine::WaitSeconds{WalkShowSeconds};
    f.ischeckBlock = false;
  } else {
    co_await engine::WaitSeconds{MoveShowSeconds};
    engine::log::debug("this is punch");
    clearMoves(f);
  }
}

}  // namespace game
