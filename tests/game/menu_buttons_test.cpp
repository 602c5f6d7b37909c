// The buttons between the fight and the menus, in the game's own scene: the
// way back through the fader clears the level, a menu button's request is
// used once and never by the loader's own uncover, and the screens' buttons
// ask for their screens by name.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/rect_transform.h"
#include "game/core/arena.h"
#include "game/core/time_controller.h"
#include "game/items/game_managers2.h"
#include "game/ui/fader.h"
#include "game/ui/match_menu_state.h"
#include "game/ui/menu_button.h"
#include "game/ui/menu_controller.h"
#include "game/ui/pause_buttons.h"
#include "game/ui/screen_buttons.h"
#include "tests/game/level_scene.h"

namespace {

// The fight scene with the menus' panels the fader switches.
class Buttons : public testing_support::LevelScene {
protected:
  void SetUp() override {
    LevelScene::SetUp();
    engine::log::setStderr(false);
    fader = world->findObjectOfType<game::Fader>();
    ASSERT_NE(fader, nullptr);
    // The menus of this test in place of whatever the scene's screen brings.
    if (game::MenuController* scenes = world->singleton<game::MenuController>().get()) {
      world->destroy(scenes->gameObject());
    }
    world->frame(Frame);
    engine::GameObject& menus = world->createObject("Menus");
    menus.setActive(false);
    match = &menus.addComponent<game::MatchMenuState>();
    match->stateName = "Match";
    match->matchPanel = &panel("MatchPanel", true).addComponent<engine::RectTransform>();
    menus.addComponent<game::MenuController>();
    menus.setActive(true);
    fader->levlLoader = loader;
    fader->menuPanel = &panel("MenuPanel", false);
    fader->storePanel = &panel("StorePanel", false);
    fader->victoryPanel = &panel("VictoryPanel", false);
    fader->losePanel = &panel("LosePanel", false);
    auto& screens = world->createObject("GameManagers2").addComponent<game::GameManagers2>();
    screens.matchPanel = &match->matchPanel->gameObject();
    screens.menuController = &match->gameObject();
    screens.gamePlaybg = &panel("GamePlayBg", true);
    load(level("levels/classic/level-01.json"));
    run(0.5);
  }
  void TearDown() override {
    engine::log::setStderr(true);
    LevelScene::TearDown();
  }

  engine::GameObject& panel(const char* name, bool active) {
    engine::GameObject& object = world->createObject(name);
    object.setActive(active);
    return object;
  }
  template <class T>
  T& button() {
    return world->createObject("Button").addComponent<T>();
  }
  game::MenuButton& menuButton(bool fade, bool store) {
    auto& b = button<game::MenuButton>();
    b.fade = fade;
    b.ischeckStore = store;
    return b;
  }
  bool fightShown() const { return match->matchPanel->gameObject().activeSelf() && match->enabled(); }
  bool levelStands() const { return world->findObjectOfType<game::Arena>() && !fighters().empty(); }

  game::Fader* fader = nullptr;
  game::MatchMenuState* match = nullptr;
};

struct WayBack {
  const char* name;
  bool fade;          // the menu button's own cover
  bool store;         // the menu button leads to the store
  bool storeButton;   // the store button's cover follows the click
};

void PrintTo(const WayBack& c, std::ostream* out) { *out << c.name; }

class WaysBack : public Buttons, public ::testing::WithParamInterface<WayBack> {};

// From a paused fight, behind a cover of a second, to the menu or the store:
// the level is cleared and the game runs at full speed.
TEST_P(WaysBack, LeaveTheFightForTheirScreenAndClearTheLevel) {
  const WayBack& c = GetParam();
  auto& pause = button<game::PauseButton>();
  pause.pausePanel = &panel("PausePanel", false);
  pause.OnClick();
  run(0.5);
  ASSERT_EQ(world->time().timeScale(), 0);

  menuButton(c.fade, c.store).OnClick();
  EXPECT_EQ(world->time().timeScale(), 1);
  if (c.storeButton) button<game::StoreButton>().OnClick();
  EXPECT_TRUE(fader->HasFadedIn);
  run(0.9);
  EXPECT_TRUE(fightShown()) << "the screens swap as the cover lifts";
  EXPECT_FALSE(fader->menuPanel->activeSelf() || fader->storePanel->activeSelf());
  run(0.2);
  EXPECT_FALSE(fader->HasFadedIn);
  EXPECT_FALSE(levelStands());
  EXPECT_FALSE(match->matchPanel->gameObject().activeSelf());
  EXPECT_FALSE(match->enabled());
  EXPECT_FALSE(game::GameManagers2::Instance(*world)->gamePlaybg->activeSelf());
  EXPECT_EQ(fader->storePanel->activeSelf(), c.store);
  EXPECT_EQ(fader->menuPanel->activeSelf(), !c.store);
  EXPECT_FALSE(game::MenuButton::request(*world).ischeckPause) << "the request is used up";
}

INSTANTIATE_TEST_SUITE_P(Buttons, WaysBack,
                         ::testing::Values(WayBack{"FadeToTheMenu", true, false, false},
                                           WayBack{"FadeToTheStore", true, true, false},
                                           WayBack{"NoFadeThenTheStoreButton", false, true, true},
                                           WayBack{"NoFadeThenTheStoreButtonToTheMenu", false, false, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A menu button without a fade leaves its request for the next uncover; the
// loader's uncover of a level built meanwhile must show that level, not
// clear it, and the request is gone with it.
TEST_F(Buttons, ALevelLoadedAfterAFadelessMenuButtonIsRevealedAndTheRequestDropped) {
  menuButton(false, true).OnClick();
  game::Level& next = level("levels/classic/level-02.json");
  loader->Load(next, arena("ruins"), true, 0.9f);
  run(1);
  EXPECT_FALSE(fader->HasFadedIn);
  EXPECT_EQ(loader->selectedLevel.get(), &next);
  EXPECT_TRUE(levelStands());
  EXPECT_TRUE(fightShown());
  EXPECT_FALSE(fader->storePanel->activeSelf());
  EXPECT_FALSE(game::MenuButton::request(*world).ischeckPause);

  fader->FadeIn(1);  // a later cover and uncover, the store's say
  run(1.1);
  EXPECT_TRUE(levelStands());
  EXPECT_TRUE(fightShown());
}

TEST_F(Buttons, ReplayBuildsTheSameLevelAgainBehindTheFadeOnTheMatchScreen) {
  engine::Ref<game::Arena> before = world->findObjectOfType<game::Arena>();
  game::Level* played = loader->selectedLevel.get();
  button<game::ReplayButton>().OnClick();
  EXPECT_TRUE(fader->HasFadedIn);
  EXPECT_EQ(game::MenuController::Instance(*world).currentState->stateName, "Match");
  run(0.8);
  EXPECT_TRUE(before);
  run(0.2);
  EXPECT_FALSE(before);
  EXPECT_TRUE(levelStands());
  EXPECT_EQ(loader->selectedLevel.get(), played);
  EXPECT_FALSE(fader->HasFadedIn);
}

TEST_F(Buttons, TheStoreButtonClearsTheArenaHalfASecondIntoItsCover) {
  engine::Ref<game::Arena> arena = world->findObjectOfType<game::Arena>();
  button<game::StoreButton>().OnClick();
  run(0.45);
  EXPECT_TRUE(arena);
  run(0.1);
  EXPECT_FALSE(arena);
  EXPECT_TRUE(fader->HasFadedIn);
}

TEST(ScreenButtons, AskForTheirScreensByName) {
  engine::registerEngineTypes();
  game::registerTypes();
  engine::log::setStderr(false);
  engine::World world;
  engine::GameObject& menus = world.createObject("Menus");
  menus.setActive(false);
  for (const char* name : {"Settings", "Versus", "Main"}) menus.addComponent<game::MenuState>().stateName = name;
  auto& controller = menus.addComponent<game::MenuController>();
  menus.setActive(true);
  struct Case {
    game::ButtonEvents& button;
    const char* screen;
  };
  for (const Case& c : {Case{world.createObject("b").addComponent<game::SettingsButton>(), "Settings"},
                        Case{world.createObject("b").addComponent<game::VSButton>(), "Versus"}}) {
    controller.Transition("Main");
    c.button.OnClick();
    EXPECT_EQ(controller.currentState->stateName, c.screen);
  }
  engine::log::setStderr(true);
}

// The screens bind their buttons by these names.
TEST(ScreenButtons, TheirOperationsAreKnownByName) {
  engine::registerEngineTypes();
  game::registerTypes();
  const std::vector<std::pair<const char*, std::vector<const char*>>> types = {
      {"MenuButton", {"OnClick"}},
      {"ReplayButton", {"OnClick"}},
      {"PauseButton", {"OnClick"}},
      {"ResumeButton", {"OnClick"}},
      {"SettingsButton", {"OnClick"}},
      {"VSButton", {"OnClick"}},
      {"AnimationTriggerButton", {"OnClick"}},
      {"StoreButton", {"OnClick", "DestroyArena"}},
      {"PausePanel", {"pausePanelfuns", "resumefun"}},
      {"MenuController", {"Transition", "BlockRaycasts", "rateUsfun", "moregamefun", "priviacyPolicyfun"}},
  };
  for (const auto& [name, operations] : types) {
    const engine::ComponentType* type = engine::typeRegistry().componentType(name);
    ASSERT_NE(type, nullptr) << name;
    for (const char* op : operations) EXPECT_NE(type->operation(op), nullptr) << name << "." << op;
  }
  for (const char* name : {"MainMenuState", "SettingsMenuState", "LevelSelectionMenuState", "MatchOnShow"}) {
    EXPECT_NE(engine::typeRegistry().componentType(name), nullptr) << name;
  }
}

}  // namespace
