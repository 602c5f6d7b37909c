/*
 * Hands one fighter back and forth between the tutorial's scripted driver and the player's touch
 * controls, switching one on as the other goes off. Enabling begins in the watching state with
 * touch off. controllsworkoff(true) gives the driver's fighter to the touch controls, and
 * controllsworkoff(false) wakes the driver again before it asks the panel for the next page.
 */
#include "game/extras/letme_try_scripts.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/ads/event_analytics.h"
#include "game/control/single_player_controller.h"
#include "game/control/tap_single_controller_tutorial.h"
#include "game/extras/tutorial_panel_script.h"

namespace game {

void LetmeTryScripts::onEnable() {
  showButtons(false);
  if (SinglePlayerController* touch = touchController()) touch->setEnabled(false);
  if (EventAnalytics* analytics = EventAnalytics::inst(world())) analytics->ReportEvent("Tutorial");
}

void LetmeTryScripts::controllsworkoff(bool offon) {
  auto* driver = world().findObjectOfType<TapSingleControllerTutorial>();
  // Without touch controls only this part is skipped; the driver and the buttons still switch. A
  // fighter is added just when touch has none, so a second practice keeps the first one's.
  if (SinglePlayerController* touch = touchController()) {
    // The player practises on the fighter the demonstration drives.
    if (offon && !touch->Character() && driver && driver->Character()) touch->AddCharacterToController(*driver->Character());
    touch->setEnabled(offon);
  }
  // While the player practises the driver steps aside: it would stop every
  // walk and undo every split the player makes.
  if (driver) driver->setEnabled(!offon);
  showButtons(offon);
  if (offon) return;
  // This comes after the driver is enabled again, because turning the page starts a demonstration
  // that the driver has to act out.
  if (TutorialPanelScript* panel = TutorialPanelScript::instance(world())) {
    panel->rightleftMovesfun(true);
  } else {
    engine::log::error("LetmeTryScripts on \"", gameObject().name(), "\": no TutorialPanelScript to turn the page");
  }
}

void LetmeTryScripts::home() { world().loadScene("Menu2"); }

SinglePlayerController* LetmeTryScripts::touchController() {
  SinglePlayerController* touch = controller ? controller->getComponent<SinglePlayerController>() : nullptr;
  if (!touch) engine::log::error("LetmeTryScripts on \"", gameObject().name(), "\": controller has no SinglePlayerController");
  return touch;
}

void LetmeTryScripts::showButtons(bool practising) {
  if (letmeBtn) letmeBtn->setActive(!practising);
  if (showmebtn) showmebtn->setActive(practising);
}

}  // namespace game
