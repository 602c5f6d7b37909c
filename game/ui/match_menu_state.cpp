#include "game/ui/match_menu_state.h"

#include "game/core/match_controller.h"
#include "game/core/score_panel.h"

namespace game {

namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

void initializePanel(const engine::Ref<engine::GameObject>& object) {
  if (!object) return;
  if (ScorePanel* panel = object->getComponent<ScorePanel>()) panel->Initialize();
}

}  // namespace

void MatchMenuState::OnEnter() {
  setActive(matchPanel, true);
  setActive(pausePanel, false);
  initializePanel(leftScorePanel);
  initializePanel(rightScorePanel);
}

void MatchMenuState::OnExit() {
  setActive(matchPanel, false);
  setActive(pausePanel, false);
}

void MatchMenuState::onEnable() {
  if (started_) OnEnter();
}

void MatchMenuState::start() {
  started_ = true;
  OnEnter();
}

void VictoryMenuState::OnEnter() { setActive(victoryPanel, true); }

void LoseMenuState::OnEnter() { setActive(losePanel, true); }

void EndVersusMatchMenuState::fields(engine::FieldVisitor& v) {
  MenuState::fields(v);
  v("matchController", matchController)("title", title)("panel", panel);
}

void EndVersusMatchMenuState::OnEnter() {
  setActive(panel, true);
  if (title && matchController) {
    title->text = matchController->VictorySide() == Side::Left ? "PLAYER 1 WON!" : "PLAYER 2 WON!";
  }
}

void EndVersusMatchMenuState::OnExit() { setActive(panel, false); }

}  // namespace game
