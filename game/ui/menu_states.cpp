/*
 * Brings the main menu, settings and level-selection screens in and out through ScreenSteps. Each
 * OnEnter shows the screen's panel and then slides the parts to the positions held in the fields;
 * each OnExit arranges for the panel to be hidden later and slides the parts away. The states keep
 * no progress of their own, so entering one again runs the same steps.
 */
#include "game/ui/menu_states.h"

#include "engine/core/game_object.h"
#include "game/ads/event_analytics.h"
#include "game/core/time_controller.h"
#include "game/ui/screen_steps.h"

namespace game {

void MainMenuState::fields(engine::FieldVisitor& v) {
  // The base call keeps stateName among the visited fields; without it a loaded state would have
  // an empty name and the controller could not find it by the right one.
  MenuState::fields(v);
  v("menuPanel", menuPanel)("gameModeScrollView", gameModeScrollView)("bottomButtons", bottomButtons)(
      "settingsButton", settingsButton)("gamemodeScrollViewPosition", gamemodeScrollViewPosition)(
      "bottomButtonsPosition", bottomButtonsPosition)("settingsbuttonPosition", settingsbuttonPosition);
}

void MainMenuState::OnEnter() {
  const ScreenSteps steps(*this);
  steps.block(1);
  // Time is resumed before the slides start, so the menu does not depend on how the previous
  // screen left the clock.
  TimeController::ResumeNow(world());
  steps.show(menuPanel, "menuPanel");
  // The position passed is where the part comes to rest, by default (0, 80) for the scroll view
  // and (10, -10) for the settings button.
  steps.enterDown(gameModeScrollView, gamemodeScrollViewPosition, "gameModeScrollView");
  steps.enterDown(bottomButtons, bottomButtonsPosition, "bottomButtons");
  steps.enterUp(settingsButton, settingsbuttonPosition, "settingsButton");
}

void MainMenuState::OnExit() {
  const ScreenSteps steps(*this);
  // Hiding the panel at once would take the parts off the screen before their slides could be
  // seen.
  steps.hideLater(menuPanel, "menuPanel");
  steps.exitDown(gameModeScrollView, "gameModeScrollView");
  steps.exitDown(bottomButtons, "bottomButtons");
  steps.exitUp(settingsButton, "settingsButton");
}

void SettingsMenuState::fields(engine::FieldVisitor& v) {
  MenuState::fields(v);
  v("settingsPanel", settingsPanel)("settingsPanelPosition", settingsPanelPosition);
}

void SettingsMenuState::OnEnter() {
  const ScreenSteps steps(*this);
  steps.block(1);
  steps.show(settingsPanel, "settingsPanel");
  steps.enterUp(settingsPanel, settingsPanelPosition, "settingsPanel");
}

void SettingsMenuState::OnExit() {
  const ScreenSteps steps(*this);
  steps.hideLater(settingsPanel, "settingsPanel");
  // Unlike the main menu's parts, which pair enterUp with exitUp and enterDown with exitDown, this
  // panel comes in with enterUp and leaves with exitDown.
  steps.exitDown(settingsPanel, "settingsPanel");
}

void LevelSelectionMenuState::fields(engine::FieldVisitor& v) {
  MenuState::fields(v);
  v("levelSelectionPanel", levelSelectionPanel)("returnButton", returnButton)("navigationPanel", navigationPanel)(
      "panelContainer", panelContainer)("returnButtonPosition", returnButtonPosition)(
      "navigationPanelPosition", navigationPanelPosition)("panelContainerPosition", panelContainerPosition);
}

void LevelSelectionMenuState::OnEnter() {
  const ScreenSteps steps(*this);
  steps.block(1);
  steps.show(levelSelectionPanel, "levelSelectionPanel");
  // Later entries report nothing. The analytics are looked up inside the test, so marking the
  // visit does not depend on them.
  if (steps.markFirstVisit(levelSelectionPanel, "isLevelSelectionScreen")) {
    if (EventAnalytics* analytics = EventAnalytics::inst(world())) {
      analytics->ReportEvent("First_Time_Event", "LevelSelection_Screen");
    }
  }
  steps.enterUp(returnButton, returnButtonPosition, "returnButton");
  steps.enterUp(panelContainer, panelContainerPosition, "panelContainer");
  steps.enterDown(navigationPanel, navigationPanelPosition, "navigationPanel");
}

// Each part that OnEnter slides in has its exit call here; a part added to one needs its call in
// the other, or it would stay in place until the panel is hidden.
void LevelSelectionMenuState::OnExit() {
  const ScreenSteps steps(*this);
  steps.hideLater(levelSelectionPanel, "levelSelectionPanel");
  steps.exitUp(returnButton, "returnButton");
  steps.exitUp(panelContainer, "panelContainer");
  steps.exitDown(navigationPanel, "navigationPanel");
}

}  // namespace game
