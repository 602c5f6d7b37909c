#pragma once
// The screens of a fight: the match itself with its score panels, and the
// three ways it ends (a campaign won or lost, a versus match over).

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/menu_state.h"

namespace game {

class MatchController;

// The fight screen: its score panels start empty each time it is entered.
class MatchMenuState : public MenuState {
public:
  engine::Ref<engine::RectTransform> matchPanel;
  engine::Ref<engine::RectTransform> leftScorePanel;   // carries the left ScorePanel
  engine::Ref<engine::RectTransform> rightScorePanel;  // carries the right ScorePanel
  engine::Ref<engine::RectTransform> pausePanel;

  void fields(engine::FieldVisitor& v) override {
    MenuState::fields(v);
    v("matchPanel", matchPanel)("leftScorePanel", leftScorePanel)("rightScorePanel", rightScorePanel)(
        "pausePanel", pausePanel);
  }

  void OnEnter() override;
  void OnExit() override;

protected:
  // Re-enabled when a freshly loaded level is revealed: the screen starts over.
  void onEnable() override;
  void start() override;

private:
  bool started_ = false;  // before start the panels' objects may not exist yet
  bool levelStartReported_ = false;  // since the last entry
};

// Put away by the fade back to the menus, not by leaving the state.
class VictoryMenuState : public MenuState {
public:
  engine::Ref<engine::RectTransform> victoryPanel;

  void fields(engine::FieldVisitor& v) override {
    MenuState::fields(v);
    v("victoryPanel", victoryPanel);
  }
  void OnEnter() override;
};

class LoseMenuState : public MenuState {
public:
  engine::Ref<engine::RectTransform> losePanel;

  void fields(engine::FieldVisitor& v) override {
    MenuState::fields(v);
    v("losePanel", losePanel);
  }
  void OnEnter() override;
};

// Names the winner of a versus match.
class EndVersusMatchMenuState : public MenuState {
public:
  engine::Ref<MatchController> matchController;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::RectTransform> panel;
  engine::Vec2 panelPosition{0, 0};

  void fields(engine::FieldVisitor& v) override;
  void OnEnter() override;
  void OnExit() override;
};

}  // namespace game
