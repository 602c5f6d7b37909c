// The screens as named states: a change of screen leaves the old one before
// entering the new, a wrong name changes nothing, and the fight's screens
// set up their panels and name the winner.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/object_assets.h"
#include "engine/core/world.h"
#include "engine/draw/picture.h"
#include "engine/log/log.h"
#include "engine/platform/app_storage.h"
#include "engine/register_types.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/match_controller.h"
#include "game/core/score_panel.h"
#include "game/core/time_controller.h"
#include "game/fighter/character_settings.h"
#include "game/items/game_managers2.h"
#include "game/register_types.h"
#include "game/ui/match_menu_state.h"
#include "game/ui/menu_controller.h"
#include "game/ui/menu_states.h"
#include "tests/engine/temp_folder.h"
#include "tests/game/level_scene.h"

namespace {

// Drives the menus' state machine and checks the screens built on it. States and their controller
// are put on an inactive object, and switching it on registers the states by name; from then on
// Transition(name) exits the current state and enters the named one. This recording state writes
// both steps into a list shared by the states of a test, so the order across states can be
// compared. Later tests put the real screens in its place, let a match's end ask for its screen by
// name, and finally run the game's own scene with its stored preferences.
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
    // The test's own state type has to be in the registry, like the game's types, before a world
    // adds it as a component.
    engine::typeRegistry().component<StepState>("MenuTestStepState");
    // Several tests provoke error messages on purpose. They are kept off the console here and let
    // through again in TearDown.
    engine::log::setStderr(false);
  }
  void TearDown() override { engine::log::setStderr(true); }

  // A controller on an object that already carries its states, as a template makes it.
  game::MenuController& menu(std::vector<std::string> names, std::string start = "") {
    engine::GameObject& object = world->createObject("Menu");
    // Off while it is put together: the controller takes in the states when the object is switched
    // on, so by then the states must be there with their names set.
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

  // Declared before the world and so destroyed after it, because the states in the world hold a
  // pointer to this list.
  std::vector<std::string> steps;
  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};  // outlives the world that uses its assets
  // Held by pointer so that a test with several cases can start each one in a new world.
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

TEST_F(Menus, ATransitionLeavesTheCurrentStateThenEntersTheNextOneEvenWhenItIsTheSame) {
  game::MenuController& m = menu({"Main", "Match"}, "Main");
  // By the end of this frame the start state has been entered, which is the first step in the list
  // below.
  world->frame(0.02);
  m.Transition("Match");
  m.Transition("Match");
  // The second request for Match gives "exit Match" and "enter Match" again. It is not skipped,
  // and the tests below rely on that to start a screen over.
  EXPECT_EQ(steps, (std::vector<std::string>{"enter Main", "exit Main", "enter Match", "exit Match", "enter Match"}));
  EXPECT_EQ(m.currentState->stateName, "Match");
}

TEST_F(Menus, AnUnknownNameIsReportedAndTheCurrentStateStays) {
  game::MenuController& m = menu({"Main"});
  m.Transition("Main");
  // Made after the valid change of screen, so only what the unknown name causes is captured.
  engine::LogCapture log;
  EXPECT_NO_THROW(m.Transition("Shop"));
  EXPECT_TRUE(log.contains("\"Shop\""));
  EXPECT_EQ(m.currentState->stateName, "Main");
}

TEST_F(Menus, ASecondStateOfTheSameNameIsReportedAndTheOthersAreRegistered) {
  // Capturing has to begin before menu(), since the double name is reported while the controller
  // registers its states.
  engine::LogCapture log;
  game::MenuController& m = menu({"Main", "Lose", "Main", "Victory"});
  EXPECT_TRUE(log.contains("\"Main\""));
  // Four components but three different names: Main, Lose and Victory.
  EXPECT_EQ(m.menuStates.size(), 3u);
  m.Transition("Victory");
  m.Transition("Main");
  // No exit comes before the first entry, because without a start state there is nothing to leave.
  EXPECT_EQ(steps, (std::vector<std::string>{"enter Victory", "exit Victory", "enter Main"}));
  EXPECT_EQ(m.currentState.get(), m.gameObject().getComponents<StepState>()[0]) << "the first keeps the name";
}

// One controller per world. One made on demand, knowing no screens, gives
// way to the next scene's own, or the menus would stay empty for good.
TEST_F(Menus, OneControllerPerWorldAndAStandInMadeOnDemandGivesWayToTheScenes) {
  // The world has no controller yet, so Instance makes one.
  game::MenuController& onDemand = game::MenuController::Instance(*world);
  EXPECT_TRUE(onDemand.menuStates.empty());
  EXPECT_NO_THROW(onDemand.Transition("Match"));
  game::MenuController& scenes = menu({"Match"});
  // Only the request is checked, as no frame has run to carry the destruction out. Instance must
  // name the new controller already.
  EXPECT_TRUE(onDemand.gameObject().isDestroyRequested());
  EXPECT_EQ(&game::MenuController::Instance(*world), &scenes);
  game::MenuController& second = menu({"Match"});
  // Here it is the newcomer that goes: a controller that came with its screens keeps its place.
  EXPECT_TRUE(second.gameObject().isDestroyRequested());
  EXPECT_FALSE(scenes.gameObject().isDestroyRequested());
  EXPECT_EQ(&game::MenuController::Instance(*world), &scenes);
}

// The fight's screen with its two panels of points.
class MatchScreen : public Menus {
protected:
  game::ScorePanel& panel(const char* name, engine::GameObject& parent) {
    engine::GameObject& object = world->createObject(name, &parent);
    object.addComponent<engine::RectTransform>();
    // One image per point. MaxScore comes from these children, so the tests expect 3.
    for (int i = 0; i < 3; ++i) world->createObject("point", &object).addComponent<engine::UiImage>();
    auto& p = object.addComponent<game::ScorePanel>();
    p.filledScoreContainer = &filled;
    p.emptyScoreContainer = &empty;
    return p;
  }

  game::MatchMenuState& build() {
    engine::GameObject& matchPanel = world->createObject("MatchPanel");
    matchPanel.addComponent<engine::RectTransform>();
    left = &panel("LeftScorePanel", matchPanel);
    right = &panel("RightScorePanel", matchPanel);
    pause = &world->createObject("PausePanel");
    engine::GameObject& object = world->createObject("Menu");
    object.setActive(false);
    auto& state = object.addComponent<game::MatchMenuState>();
    state.stateName = "Match";
    state.matchPanel = matchPanel.getComponent<engine::RectTransform>();
    state.leftScorePanel = left->getComponent<engine::RectTransform>();
    state.rightScorePanel = right->getComponent<engine::RectTransform>();
    state.pausePanel = &pause->addComponent<engine::RectTransform>();
    object.addComponent<game::MenuController>().startMenuState = "Match";
    object.setActive(true);
    // The start state Match is entered by the end of this frame. Until then the pause panel is
    // still showing and the score panels are not set up.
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
  // Both scores and the pause panel are changed first, so that the next entry has something to put
  // back.
  left->IncrementScore();
  right->IncrementScore();
  pause->setActive(true);

  // Match is already the current state, so this leaves it and enters it again.
  game::MenuController::Instance(*world).Transition("Match");
  EXPECT_EQ(left->Score, 0);
  EXPECT_EQ(right->Score, 0);
  // The pictures are told apart by address; both are blank, so their contents would not show which
  // one is used.
  EXPECT_EQ(left->gameObject().child(0)->getComponent<engine::UiImage>()->picture.get(), &empty);
  EXPECT_FALSE(pause->activeSelf());

  state.OnExit();
  EXPECT_FALSE(state.matchPanel->gameObject().activeSelf());
  EXPECT_FALSE(pause->activeSelf());
}

// The fade back from the menus switches the component off and on again.
TEST_F(MatchScreen, SwitchingTheStateOnAgainStartsTheScreenOver) {
  game::MatchMenuState& state = build();
  left->IncrementScore();
  // Leaving hides the panel, so when it shows again below, switching the component on must have
  // done it; no Transition is called.
  state.OnExit();
  state.setEnabled(false);
  state.setEnabled(true);
  EXPECT_TRUE(state.matchPanel->gameObject().activeSelf());
  EXPECT_EQ(left->Score, 0);
}

TEST_F(Menus, TheVersusEndNamesTheWinner) {
  struct Case {
    game::Side winner;
    const char* title;
  };
  for (const Case& c : {Case{game::Side::Left, "PLAYER 1 WON!"}, Case{game::Side::Right, "PLAYER 2 WON!"}}) {
    SCOPED_TRACE(c.title);
    // Each case needs its own world, since a second controller in the old one would be turned
    // away.
    world = std::make_unique<engine::World>();
    game::Level versus;
    versus.isVersusMatch = true;
    auto& match = world->createObject("Match").addComponent<game::MatchController>();
    match.StartMatch(versus);
    engine::GameObject& panel = world->createObject("VersusEndPanel");
    // Hidden to begin with, so that finding it active later proves the state was entered.
    panel.setActive(false);
    auto& rect = panel.addComponent<engine::RectTransform>();
    auto& title = world->createObject("Title", &panel).addComponent<engine::Text>();

    engine::GameObject& object = world->createObject("Menu");
    object.setActive(false);
    auto& state = object.addComponent<game::EndVersusMatchMenuState>();
    // The match asks for its end screen by this very name. With another one nothing would be
    // entered and the title would stay blank.
    state.stateName = "EndVersusMatch";
    state.matchController = &match;
    state.title = &title;
    state.panel = &rect;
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
    // Two frames of 0.6 s make 1.2 s, enough for the panel to slide out. It is hidden after the
    // slide, not at the exit itself.
    world->runFrames(2, 0.6);
    EXPECT_FALSE(panel.activeSelf()) << "once it slid away";
  }
}

// A controller gone with its scene: the match's end finds a fresh one that
// knows no screens, and says so.
TEST_F(Menus, AMatchEndingAfterTheMenusWentAsksAFreshControllerAndReportsTheScreen) {
  for (bool finished : {false, true}) {  // the destroy asked in this frame, or done
    SCOPED_TRACE(finished ? "destroyed" : "being destroyed");
    world = std::make_unique<engine::World>();
    // The list belongs to the fixture and outlives the replaced world, so the first pass must not
    // leak into the second.
    steps.clear();
    game::Level campaign;
    auto& match = world->createObject("Match").addComponent<game::MatchController>();
    // A level that is not a versus match ends on Victory when the left side wins. The only state
    // of that name sits on the controller about to go.
    match.StartMatch(campaign);
    game::MenuController& old = menu({"Victory"});
    world->frame(0.02);
    // This only marks the object. It still exists until a frame has run, and the two passes test
    // the time before and after that.
    world->destroy(old.gameObject());
    if (finished) world->frame(0.02);

    engine::LogCapture log;
    match.OnLeftCharacterWon();
    EXPECT_TRUE(log.contains("no menu state named \"Victory\""));
    EXPECT_TRUE(steps.empty()) << "the dying screen is not entered";
    game::MenuController& fresh = game::MenuController::Instance(*world);
    EXPECT_TRUE(fresh.menuStates.empty());
    EXPECT_FALSE(fresh.gameObject().isDestroyRequested());
    // In the first pass the old controller is really destroyed in this frame. Its going must not
    // take the fresh one's place as the world's controller away.
    world->frame(0.02);
    EXPECT_EQ(&game::MenuController::Instance(*world), &fresh) << "and it stays the one";
  }
}

// Touches are swallowed until the earliest pending release, on real time.
TEST_F(Menus, BlocksReleaseAtTheEarliestPendingEndEvenWhilePaused) {
  game::MenuController& m = menu({});
  engine::GameObject& blocker = world->createObject("Blocker");
  blocker.setActive(false);
  m.raycastBlocker = &blocker;
  // With game time standing still, a release counted in scaled time would never come.
  world->time().setTimeScale(0);
  m.BlockRaycasts(1);
  // The later, longer block does not extend the first. After four frames of 0.25 s, 1 s in all,
  // touches are still blocked; the fifth frame releases them, well before the 2 s are over.
  m.BlockRaycasts(2);
  EXPECT_TRUE(blocker.activeSelf());
  world->runFrames(4, 0.25);
  EXPECT_TRUE(blocker.activeSelf());
  world->frame(0.25);
  EXPECT_FALSE(blocker.activeSelf());
}

// The menus' screens: each slides its parts to their points on entry, one
// screen height away on exit, and hides its panel once they are gone.
struct SlidingScreen {
  const char* name;
  // Adds the screen's state to the given object and gets each part from the callback, which files
  // it under its name. The state is returned so that the test can name it.
  std::function<game::MenuState&(engine::GameObject&, std::function<engine::RectTransform&(const char*)>)> make;
  // Key of the panel among the parts made by the callback, so it must be spelled as in make.
  const char* panel;
  struct Part {
    const char* name;
    engine::Vec2 shown;
    float exitDirection;  // +1 up, -1 down
  };
  std::vector<Part> parts;
};

TEST_F(Menus, TheScreensSlideInToTheirPointsAndOutOfSight) {
  using Rect = std::function<engine::RectTransform&(const char*)>;
  const std::vector<SlidingScreen> screens = {
      {"MainMenuState",
       [](engine::GameObject& o, Rect rect) -> game::MenuState& {
         // No positions are set here, so the points expected below are the state's own defaults.
         auto& s = o.addComponent<game::MainMenuState>();
         s.menuPanel = &rect("menuPanel");
         s.gameModeScrollView = &rect("gameModeScrollView");
         s.bottomButtons = &rect("bottomButtons");
         s.settingsButton = &rect("settingsButton");
         return s;
       },
       "menuPanel",
       {{"gameModeScrollView", {0, 80}, -1}, {"bottomButtons", {0, 0}, -1}, {"settingsButton", {10, -10}, 1}}},
      {"SettingsMenuState",
       [](engine::GameObject& o, Rect rect) -> game::MenuState& {
         auto& s = o.addComponent<game::SettingsMenuState>();
         s.settingsPanel = &rect("settingsPanel");
         // An odd point set by hand shows that the slide follows this field and not a fixed place.
         s.settingsPanelPosition = {5, 6};
         return s;
       },
       "settingsPanel",
       {{"settingsPanel", {5, 6}, -1}}},
      {"LevelSelectionMenuState",
       [](engine::GameObject& o, Rect rect) -> game::MenuState& {
         auto& s = o.addComponent<game::LevelSelectionMenuState>();
         s.levelSelectionPanel = &rect("levelSelectionPanel");
         s.returnButton = &rect("returnButton");
         s.navigationPanel = &rect("navigationPanel");
         s.panelContainer = &rect("panelContainer");
         s.navigationPanelPosition = {0, -300};
         return s;
       },
       "levelSelectionPanel",
       {{"returnButton", {0, 0}, 1}, {"panelContainer", {0, 0}, 1}, {"navigationPanel", {0, -300}, -1}}},
  };
  for (const SlidingScreen& screen : screens) {
    SCOPED_TRACE(screen.name);
    world = std::make_unique<engine::World>();
    // Filled by the callback while make runs. The pointers belong to this pass's world, so the map
    // is made anew with it.
    std::map<std::string, engine::RectTransform*> rects;
    auto rect = [&](const char* name) -> engine::RectTransform& {
      engine::GameObject& o = world->createObject(name);
      // Made inactive, so a panel that shows later was switched on by its state.
      o.setActive(false);
      return *(rects[name] = &o.addComponent<engine::RectTransform>());
    };
    engine::GameObject& object = world->createObject("Menu");
    object.setActive(false);
    // The state gets its parts and its name before the controller registers it, as in menu().
    screen.make(object, rect).stateName = "Screen";
    auto& other = object.addComponent<StepState>();
    other.stateName = "Other";
    other.steps = &steps;
    auto& controller = object.addComponent<game::MenuController>();
    object.setActive(true);
    // A speed that is not the normal one shows which screens touch it: the main menu sets it back
    // to 1, the other two leave it at 0.5.
    world->time().setTimeScale(0.5f);

    controller.Transition("Screen");
    engine::GameObject& panel = rects[screen.panel]->gameObject();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FLOAT_EQ(world->time().timeScale(), screen.name == std::string("MainMenuState") ? 1 : 0.5f);
    // 1.25 s for the slide in. The points are then compared exactly, so a slide has to finish on
    // its target and not merely close to it.
    world->runFrames(5, 0.25);
    for (const auto& part : screen.parts) EXPECT_EQ(rects[part.name]->anchoredPosition, part.shown) << part.name;

    controller.Transition("Other");
    // After 0.75 s the panel must still show, or the parts would vanish in mid-slide. Two more
    // frames make 1.25 s, and it is gone.
    world->runFrames(3, 0.25);
    EXPECT_TRUE(panel.activeSelf()) << "still there while its parts slide away";
    world->runFrames(2, 0.25);
    EXPECT_FALSE(panel.activeSelf());
    for (const auto& part : screen.parts) {
      // 450 units is the screen height: settingsButton goes from (10, -10) up to (10, 440),
      // gameModeScrollView from (0, 80) down to (0, -370).
      EXPECT_EQ(rects[part.name]->anchoredPosition, (part.shown + engine::Vec2{0, 450 * part.exitDirection})) << part.name;
    }
  }
}

// A screen's first visit is stored once its panel shows in the scene, never again.
TEST_F(Menus, TheFirstVisitOfLevelSelectionIsStoredOnlyWhenItsPanelShows) {
  const testing_support::TempFolder data{"ragduel-menus-first-visit-"};
  engine::AppStorage::open(*world, data.path());
  engine::GameObject& screen = world->createObject("Screen");
  screen.setActive(false);
  engine::GameObject& panel = world->createObject("LevelSelectionPanel", &screen);
  engine::GameObject& object = world->createObject("Menu");
  object.setActive(false);
  auto& state = object.addComponent<game::LevelSelectionMenuState>();
  state.stateName = "Levels";
  state.levelSelectionPanel = &panel.addComponent<engine::RectTransform>();
  auto& controller = object.addComponent<game::MenuController>();
  object.setActive(true);
  engine::Preferences& prefs = engine::AppStorage::of(*world).preferences();

  controller.Transition("Levels");
  EXPECT_FALSE(prefs.hasKey("isLevelSelectionScreen")) << "its screen is hidden";
  screen.setActive(true);
  controller.Transition("Levels");
  EXPECT_EQ(prefs.getInt("isLevelSelectionScreen"), 1);
  world.reset();
}

// The first play, in the game's own scene: the coins and the first level,
// once per installation; the fighters keep their fighter assets' looks.
class InTheScene : public testing_support::LevelScene {};

TEST_F(InTheScene, TheFirstPlaySetsUpTheGameOnceAndTheCoinLabelsShowTheBalance) {
  engine::Preferences* prefs = &engine::AppStorage::of(*world).preferences();
  for (const char* key : {"FirstTimePlayGame", "Classic0", "ischeckEquip", "isMainMenuScreen"}) {
    EXPECT_EQ(prefs->getInt(key), 1) << key;
  }
  EXPECT_EQ(prefs->getInt("Coins"), 500);
  game::GameManager& manager = *game::GameManager::Instance(*world);
  game::GameData& saved = manager.GameData();
  for (auto [record, look] : {std::pair{&saved.player1CharacterData, manager.settings->defaultPlayer1CharacterSettings.get()},
                              {&saved.player2CharacterData, manager.settings->defaultPlayer2CharacterSettings.get()}}) {
    ASSERT_TRUE(record->has_value());
    ASSERT_NE(look, nullptr);
    EXPECT_EQ((*record)->color, look->color);
    EXPECT_EQ((*record)->eyes, look->eyes);
    EXPECT_EQ((*record)->weapon, look->weapon);
  }

  prefs->setInt("Coins", 42);
  prefs->setInt("Classic0", 0);
  saved.player1CharacterData->color = "Red";
  open();
  prefs = &engine::AppStorage::of(*world).preferences();
  EXPECT_EQ(prefs->getInt("Coins"), 42);
  EXPECT_EQ(prefs->getInt("Classic0"), 0);
  EXPECT_EQ(game::GameManager::Instance(*world)->GameData().player1CharacterData->color, "Red");

  // A scene with coin labels shows the balance as the game starts.
  engine::GameObject& holder = world->createObject("GameManagers2");
  holder.setActive(false);
  auto& labels = holder.addComponent<game::GameManagers2>();
  for (auto* label : {&labels.coinText1, &labels.coinText2, &labels.coinText3}) {
    *label = &world->createObject("Coins").addComponent<engine::Text>();
  }
  holder.setActive(true);
  world->destroy(game::MenuController::Instance(*world).gameObject());  // the scene's, started long ago
  world->frame(Frame);
  world->createObject("Menus").addComponent<game::MenuController>();
  world->frame(Frame);
  for (auto* label : {&labels.coinText1, &labels.coinText2, &labels.coinText3}) EXPECT_EQ((*label)->text, "42");
}

// The fight's authored screens: their names and references hold together.
TEST_F(InTheScene, TheMatchScreenScoresIntoItsPanelsAndEndsOnItsScreens) {
  world->frame(Frame);
  auto* match = game::MatchController::instance(*world);
  ASSERT_NE(match, nullptr);
  ASSERT_TRUE(match->leftScorePanel && match->rightScorePanel);
  game::MenuController& menus = game::MenuController::Instance(*world);
  ASSERT_TRUE(menus.currentState);
  EXPECT_EQ(menus.currentState->stateName, "Match");
  EXPECT_EQ(match->leftScorePanel->MaxScore(), 5) << "initialised by the match screen";
  EXPECT_EQ(match->rightScorePanel->MaxScore(), 5);
  EXPECT_EQ(game::ScorePanel::instance(*world), match->rightScorePanel.get()) << "the right panel is made last";

  match->IncrementRightScorePanel();
  world->runFrames(60, Frame);  // the point flies into its slot
  engine::GameObject& right = match->rightScorePanel->gameObject();
  EXPECT_EQ(right.child(4)->getComponent<engine::UiImage>()->picture, match->rightScorePanel->filledScoreContainer)
      << "red fills from the screen's edge";
  for (int i = 0; i < 4; ++i) match->IncrementRightScorePanel();
  engine::GameObject* lose = world->find("MatchScreen")->find("LosePanel");
  ASSERT_NE(lose, nullptr);
  EXPECT_TRUE(lose->activeSelf());
  ASSERT_TRUE(menus.currentState);
  EXPECT_EQ(menus.currentState->stateName, "Lose");
  match->startMatchrevive();
  EXPECT_FALSE(lose->activeSelf());
  EXPECT_EQ(match->rightScorePanel->Score, 4);
}

}  // namespace
