#include "game/ui/match_menu_state.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "game/ads/event_analytics.h"
#include "game/core/match_controller.h"
#include "game/core/score_panel.h"
#include "game/ui/screen_steps.h"

namespace game {

namespace {

// An unset panel, or one that carries no ScorePanel, is passed over without a message.
void initializePanel(const engine::Ref<engine::RectTransform>& rect) {
  if (!rect) return;
  if (ScorePanel* panel = rect->getComponent<ScorePanel>()) panel->Initialize();
}

}  // namespace

void MatchMenuState::OnEnter() {
  const ScreenSteps steps(*this);
  steps.block(1);
  steps.show(matchPanel, "matchPanel");
  steps.hide(pausePanel, "pausePanel");
  EventAnalytics* analytics = EventAnalytics::inst(world());
  if (steps.markFirstVisit(matchPanel, "isMatchPanelScreen") && analytics) {
    analytics->ReportEvent("First_Time_Event", "MatchPanel_Screen");
  }
  // The fade re-enables this state after the transition has entered it: one
  // entry, one start.
  if (analytics && !levelStartReported_) analytics->ReportEvent("Level_Start", EventAnalytics::playedLevel(world()));
  levelStartReported_ = true;
  initializePanel(leftScorePanel);
  initializePanel(rightScorePanel);
}

void MatchMenuState::OnExit() {
  levelStartReported_ = false;
  const ScreenSteps steps(*this);
  steps.hide(matchPanel, "matchPanel");
  steps.hide(pausePanel, "pausePanel");
}

void MatchMenuState::onEnable() {
  // An enable that comes before start is left to start, which does the entry itself. Neither of
  // them asks the controller whether this is the current state; being enabled is enough to enter.
  if (started_) OnEnter();
}

void MatchMenuState::start() {
  started_ = true;
  OnEnter();
}

void VictoryMenuState::OnEnter() {
  const ScreenSteps steps(*this);
  steps.block(1);
  steps.show(victoryPanel, "victoryPanel");
  if (EventAnalytics* analytics = EventAnalytics::inst(world())) analytics->ReportEvent("Level_Wins", EventAnalytics::wonLevel(world()));
}

void LoseMenuState::OnEnter() {
  const ScreenSteps steps(*this);
  steps.block(1);
  steps.show(losePanel, "losePanel");
}

void EndVersusMatchMenuState::fields(engine::FieldVisitor& v) {
  MenuState::fields(v);
  v("matchController", matchController)("title", title)("panel", panel)("panelPosition", panelPosition);
}

void EndVersusMatchMenuState::OnEnter() {
  const ScreenSteps steps(*this);
  steps.block(1);
  steps.show(panel, "panel");
  steps.enterUp(panel, panelPosition, "panel");
  // One message covers both references: it names title whenever title is unset, and
  // matchController only when title is there.
  if (!title || !matchController) {
    engine::log::error("EndVersusMatchMenuState on \"", gameObject().name(), "\": no ",
                       title ? "matchController" : "title", " set; the winner is not named");
    return;
  }
  // Player 1 is the left side, and a result other than Left names player 2, so the match has to be
  // decided before this screen is entered.
  title->text = matchController->VictorySide() == Side::Left ? "PLAYER 1 WON!" : "PLAYER 2 WON!";
}

void EndVersusMatchMenuState::OnExit() {
  const ScreenSteps steps(*this);
  // The panel being hidden is the one that slides out, so it has to stay active until the slide is
  // over.
  steps.hideLater(panel, "panel");
  steps.exitDown(panel, "panel");
}

}  // namespace game
