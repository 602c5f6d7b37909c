// The screens as named states: a change of screen leaves the old one before
// entering the new, a wrong name changes nothing, and the fight's screens
// set up their panels and name the winner.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/object_assets.h"
#include "engine/core/world.h"
#include "engine/draw/picture.h"
#include "engine/log/log.h"
#include "engine/register_types.h"
#include "engine/ui/text.h"
#include "game/core/match_controller.h"
#include "game/core/score_panel.h"
#include "game/core/time_controller.h"
#include "game/register_types.h"
#include "game/ui/match_menu_state.h"
#include "game/ui/menu_controller.h"

namespace {

struct StepState : game::MenuState {
  std::vector<std::string>* steps = nullptr;
  void OnEnter() override { steps->push_back("enter " + stateName); }
  void OnExit() override { steps->push_back("exit " + stateName); }
};

class Menus : public ::testing::Test {
protected:
  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
    engine::typeRegistry().component<StepState>("MenuTestStepState");
    engine::log::setStderr(false);
  }
  void TearDown() override { engine::log::setStderr(true); }

  // A controller on an object that already carries its states, as a template makes it.
  game::MenuController& menu(std::vector<std::string> names, std::string start = "") {
    engine::GameObject& object = world->createObject("Menu");
    object.setActive(false);
    for (const std::string& name : names) {
      auto& state = object.addComponent<StepState>();
      state.stateName = name;
      state.steps = &steps;
    }
    auto& controller = object.addComponent<game::MenuController>();
    controller.startMenuState = std::move(start);
    object.setActive(true);
    return controller;
  }

  std::vector<std::string> steps;
  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};  // outlives the world that uses its assets
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

TEST_F(Menus, ATransitionLeavesTheCurrentStateThenEntersTheNextOneEvenWhenItIsTheSame) {
  game::MenuController& m = menu({"Main", "Match"}, "Main");
  world->frame(0.02);
  m.Transition("Match");
  m.Transition("Match");
  EXPECT_EQ(steps, (std::vector<std::string>{"enter Main", "exit Main", "enter Match", "exit Match", "enter Match"}));
  EXPECT_EQ(m.currentState->stateName, "Match");
}

TEST_F(Menus, AnUnknownNameIsReportedAndTheCurrentStateStays) {
  game::MenuController& m = menu({"Main"});
  m.Transition("Main");
  engine::LogCapture log;
  EXPECT_NO_THROW(m.Transition("Shop"));
  EXPECT_TRUE(log.contains("\"Shop\""));
  EXPECT_EQ(m.currentState->stateName, "Main");
}

TEST_F(Menus, ASecondStateOfTheSameNameIsReportedAndTheOthersAreRegistered) {
  engine::LogCapture log;
  game::MenuController& m = menu({"Main", "Lose", "Main", "Victory"});
  EXPECT_TRUE(log.contains("\"Main\""));
  EXPECT_EQ(m.menuStates.size(), 3u);
  m.Transition("Victory");
  m.Transition("Main");
  EXPECT_EQ(steps, (std::vector<std::string>{"enter Victory", "exit Victory", "enter Main"}));
  EXPECT_EQ(m.currentState.get(), m.gameObject().getComponents<StepState>()[0]) << "the first keeps the name";
}

TEST_F(Menus, OneControllerPerWorldAndOneMadeOnDemandWhenThereIsNone) {
  game::MenuController& onDemand = game::MenuController::Instance(*world);
  EXPECT_TRUE(onDemand.menuStates.empty());
  EXPECT_NO_THROW(onDemand.Transition("Match"));
  game::MenuController& second = menu({"Match"});
  EXPECT_TRUE(second.gameObject().isDestroyRequested());
  EXPECT_EQ(&game::MenuController::Instance(*world), &onDemand);
}

// The fight's screen with its two panels of points.
class MatchScreen : public Menus {
protected:
  game::ScorePanel& panel(const char* name, engine::GameObject& parent) {
    engine::GameObject& object = world->createObject(name, &parent);
    for (int i = 0; i < 3; ++i) world->createObject("point", &object).addComponent<engine::UiImage>();
    auto& p = object.addComponent<game::ScorePanel>();
    p.filledScoreContainer = &filled;
    p.emptyScoreContainer = &empty;
    return p;
  }

  game::MatchMenuState& build() {
    engine::GameObject& matchPanel = world->createObject("MatchPanel");
    left = &panel("LeftScorePanel", matchPanel);
    right = &panel("RightScorePanel", matchPanel);
    pause = &world->createObject("PausePanel");
    engine::GameObject& object = world->createObject("Menu");
    object.setActive(false);
    auto& state = object.addComponent<game::MatchMenuState>();
    state.stateName = "Match";
    state.matchPanel = &matchPanel;
    state.leftScorePanel = &left->gameObject();
    state.rightScorePanel = &right->gameObject();
    state.pausePanel = pause;
    object.addComponent<game::MenuController>().startMenuState = "Match";
    object.setActive(true);
    world->frame(0.02);
    return state;
  }

  engine::Picture filled, empty;
  game::ScorePanel* left = nullptr;
  game::ScorePanel* right = nullptr;
  engine::GameObject* pause = nullptr;
};

TEST_F(MatchScreen, EnteringShowsTheMatchWithoutThePauseAndStartsBothPanelsEmpty) {
  game::MatchMenuState& state = build();
  ASSERT_EQ(left->MaxScore(), 3);
  ASSERT_EQ(right->MaxScore(), 3);
  EXPECT_FALSE(pause->activeSelf());
  left->IncrementScore();
  right->IncrementScore();
  pause->setActive(true);

  game::MenuController::Instance(*world).Transition("Match");
  EXPECT_EQ(left->Score, 0);
  EXPECT_EQ(right->Score, 0);
  EXPECT_EQ(left->gameObject().child(0)->getComponent<engine::UiImage>()->picture.get(), &empty);
  EXPECT_FALSE(pause->activeSelf());

  state.OnExit();
  EXPECT_FALSE(state.matchPanel->activeSelf());
  EXPECT_FALSE(pause->activeSelf());
}

// The fade back from the menus switches the component off and on again.
TEST_F(MatchScreen, SwitchingTheStateOnAgainStartsTheScreenOver) {
  game::MatchMenuState& state = build();
  left->IncrementScore();
  state.OnExit();
  state.setEnabled(false);
  state.setEnabled(true);
  EXPECT_TRUE(state.matchPanel->activeSelf());
  EXPECT_EQ(left->Score, 0);
}

TEST_F(Menus, TheVersusEndNamesTheWinner) {
  struct Case {
    game::Side winner;
    const char* title;
  };
  for (const Case& c : {Case{game::Side::Left, "PLAYER 1 WON!"}, Case{game::Side::Right, "PLAYER 2 WON!"}}) {
    SCOPED_TRACE(c.title);
    world = std::make_unique<engine::World>();
    game::Level versus;
    versus.isVersusMatch = true;
    auto& match = world->createObject("Match").addComponent<game::MatchController>();
    match.StartMatch(versus);
    engine::GameObject& panel = world->createObject("VersusEndPanel");
    panel.setActive(false);
    auto& title = world->createObject("Title", &panel).addComponent<engine::Text>();

    engine::GameObject& object = world->createObject("Menu");
    object.setActive(false);
    auto& state = object.addComponent<game::EndVersusMatchMenuState>();
    state.stateName = "EndVersusMatch";
    state.matchController = &match;
    state.title = &title;
    state.panel = &panel;
    object.addComponent<game::MenuController>();
    object.setActive(true);

    if (c.winner == game::Side::Left) {
      match.OnLeftCharacterWon();
    } else {
      match.OnRightCharacterWon();
    }
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(title.text, c.title);
    state.OnExit();
    EXPECT_FALSE(panel.activeSelf());
  }
}

// The authored screen: its names and references hold together.
TEST_F(Menus, TheMatchScreenTemplateScoresIntoItsPanelsAndEndsOnItsScreens) {
  world->createObject("Time").addComponent<game::TimeController>();
  engine::GameObject& screen = world->instantiate(assets.load<engine::Template>("templates/ui/match-screen.json").root());
  world->frame(0.02);
  auto* match = game::MatchController::instance(*world);
  ASSERT_NE(match, nullptr);
  ASSERT_TRUE(match->leftScorePanel && match->rightScorePanel);
  EXPECT_EQ(game::MenuController::Instance(*world).currentState->stateName, "Match");
  EXPECT_EQ(match->leftScorePanel->MaxScore(), 5) << "initialised by the match screen";
  EXPECT_EQ(match->rightScorePanel->MaxScore(), 5);
  EXPECT_EQ(game::ScorePanel::instance(*world), match->rightScorePanel.get()) << "the right panel is made last";

  match->IncrementRightScorePanel();
  engine::GameObject& right = match->rightScorePanel->gameObject();
  EXPECT_EQ(right.child(4)->getComponent<engine::UiImage>()->picture, match->rightScorePanel->filledScoreContainer)
      << "red fills from the screen's edge";
  for (int i = 0; i < 4; ++i) match->IncrementRightScorePanel();
  engine::GameObject* lose = screen.find("LosePanel");
  ASSERT_NE(lose, nullptr);
  EXPECT_TRUE(lose->activeSelf());
  EXPECT_EQ(game::MenuController::Instance(*world).currentState->stateName, "Lose");
  match->startMatchrevive();
  EXPECT_FALSE(lose->activeSelf());
  EXPECT_EQ(match->rightScorePanel->Score, 4);
}

}  // namespace
