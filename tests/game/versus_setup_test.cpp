// The versus screen: its toggles start as its lists say and each is one lot
// in the draw, the play button draws only from what is switched on and
// starts the fight with the right controls, and with a list empty it only
// shows its hint. On the check scene, the screen as the menus hold it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/log/log.h"
#include "engine/platform/app_storage.h"
#include "engine/register_types.h"
#include "engine/ui/button.h"
#include "game/control/ai/enemy_character_controller.h"
#include "game/control/two_player_controller.h"
#include "game/types/game_random.h"
#include "game/core/headless_world.h"
#include "game/core/level_loader.h"
#include "game/fighter/character.h"
#include "game/register_types.h"
#include "game/ui/fight_options_button.h"
#include "game/ui/menu_controller.h"
#include "game/ui/versus_menu_state.h"
#include "tests/engine/temp_folder.h"

namespace {

using game::EnemyType;
using game::GameMode;

class VersusSetup : public ::testing::Test {
protected:
  static constexpr double Frame = 1.0 / 60.0;

  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
    start();
  }
  // A fresh start of the check scene on an empty data folder.
  void start() {
    headless.reset();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    headless = std::make_unique<game::HeadlessWorld>(assets, data);
    world = &headless->world();
    world->loadScene("VersusCheck");
  }
  void TearDown() override { headless.reset(); }

  // The 0.5 rounds to the nearest frame: 1.1 s is 66 frames, and a quotient a hair under 66 would
  // otherwise be cut to 65.
  void run(double seconds) { world->runFrames(static_cast<int>(seconds / Frame + 0.5), Frame); }
  // The path is relative to the Versus object, which must be in the loaded scene: its pointer is
  // followed without a check.
  engine::GameObject* part(const std::string& path) const { return world->find("Versus")->find(path); }
  game::VersusMenuState& state() const { return *world->find("Menu")->getComponent<game::VersusMenuState>(); }
  game::ToggleButton& toggle(const std::string& path) const {
    return *part("Panel/" + path)->getComponent<game::ToggleButton>();
  }
  // Follows currentState without a check, so it may be asked only once the menu has entered a
  // state.
  std::string screen() const { return game::MenuController::Instance(*world).currentState->stateName; }
  // Callers compare the returned address with the pointers in the menu's list and the loader, so
  // this relies on the database giving the same object for the same path.
  game::ArenaSettings* arena(const std::string& name) {
    return &assets.load<game::ArenaSettings>("arenas/" + name + ".json");
  }
  void clickPlay() { part("Panel/PlayButton")->getComponent<engine::Button>()->Click(); }

  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
  testing_support::TempFolder folder{"ragduel-versus-"};
  std::filesystem::path data = folder.path();
  std::unique_ptr<game::HeadlessWorld> headless;
  engine::World* world = nullptr;
};

// Paths below Panel, as toggle() expects them; the part before the slash is the group, one group
// for each list of the menu state.
const char* const AllToggles[] = {"Arenas/Ruins",    "Arenas/Dojo",      "Arenas/Bridge", "Opponents/Friend",
                                  "Opponents/Computer", "Modes/Classic", "Modes/Midboss", "Modes/Boss"};

TEST_F(VersusSetup, TogglesOfTheHiddenScreenListenAndStartAsTheListsSay) {
  ASSERT_FALSE(part("Panel")->activeInHierarchy());  // not entered yet: no toggle has been created
  for (const char* path : AllToggles) {
    SCOPED_TRACE(path);
    // One subscriber although the panel is still inactive: the screen's state has hooked itself up
    // without waiting for the toggles to wake. Two would make one click count twice.
    EXPECT_EQ(toggle(path).OnToggle.subscriberCount(), 1u);
    EXPECT_TRUE(toggle(path).IsToggled);
  }

  // A second screen over the same toggles whose lists hold less.
  engine::GameObject& object = world->createObject("OtherVersus");
  // Kept inactive while its fields are filled, so that what runs on activation finds the panel and
  // the lists in place.
  object.setActive(false);
  auto& other = object.addComponent<game::VersusMenuState>();
  other.versusPanel = part("Panel")->getComponent<engine::RectTransform>();
  other.arenas = {arena("dojo")};
  other.enemyTypes = {EnemyType::AI};
  // The same mode twice must still read as plainly switched on.
  other.gameModes = {GameMode::Boss, GameMode::Boss};
  object.setActive(true);
  // The toggles outside this set were on a moment ago, so the second screen has to switch them off
  // as well as leave these on.
  const std::set<std::string> on = {"Arenas/Dojo", "Opponents/Computer", "Modes/Boss"};
  for (const char* path : AllToggles) {
    SCOPED_TRACE(path);
    game::ToggleButton& t = toggle(path);
    EXPECT_EQ(t.IsToggled, on.count(path) == 1);
    ASSERT_TRUE(t.image);
    // The colour must follow the state even though the panel is hidden and nobody has clicked.
    EXPECT_EQ(t.image->color, t.IsToggled ? t.toggledColor : t.normalColor);
  }
}

TEST_F(VersusSetup, EachToggleIsOneLot) {
  game::VersusMenuState& versus = state();
  versus.arenas.push_back(arena("ruins"));  // authored twice
  game::ToggleButton& ruins = toggle("Arenas/Ruins");
  // Counts by address. The scene's list holds the ruins once already, so the entry pushed above
  // makes two.
  const auto ruinsLots = [&] { return std::count(versus.arenas.begin(), versus.arenas.end(), arena("ruins")); };
  EXPECT_EQ(ruinsLots(), 2);
  ruins.OnClick();  // off: one lot goes
  EXPECT_EQ(ruinsLots(), 1);
  ruins.OnClick();  // on again: a lot more
  EXPECT_EQ(ruinsLots(), 2);

  // Replaces the list behind the toggle's back: Boss still shows as on, but there is no lot of it
  // to remove.
  versus.gameModes = {GameMode::Classic};
  game::ToggleButton& boss = toggle("Modes/Boss");
  boss.OnClick();  // off, though not in the list
  EXPECT_EQ(versus.gameModes, std::vector<GameMode>{GameMode::Classic});
  EXPECT_FALSE(boss.IsToggled);
  EXPECT_EQ(boss.image->color, boss.normalColor);
}

TEST_F(VersusSetup, TheDrawTakesOnlyWhatIsSwitchedOn) {
  struct Case {
    std::vector<const char*> off;
    std::set<std::string> arenas;
    std::set<EnemyType> kinds;
    std::set<GameMode> modes;
  };
  const Case cases[] = {
      {{}, {"Ruins", "Dojo", "Bridge"}, {EnemyType::Human, EnemyType::AI}, {GameMode::Classic, GameMode::Midboss, GameMode::Boss}},
      {{"Arenas/Ruins", "Arenas/Bridge", "Opponents/Computer", "Modes/Classic", "Modes/Midboss"},
       {"Dojo"}, {EnemyType::Human}, {GameMode::Boss}},
      {{"Arenas/Dojo", "Opponents/Friend", "Modes/Boss"},
       {"Ruins", "Bridge"}, {EnemyType::AI}, {GameMode::Classic, GameMode::Midboss}},
  };
  for (const Case& c : cases) {
    // Labels the case by its sizes: three arenas and three modes give 33, the next cases 11 and
    // 22.
    SCOPED_TRACE(c.arenas.size() * 10 + c.modes.size());
    // The clicks of the case before are undone by a new world, in which the toggles are on again.
    start();
    run(0.1);
    for (const char* path : c.off) toggle(path).OnClick();
    game::VersusMenuState& versus = state();
    game::LevelLoader& loader = *game::LevelLoader::instance(*world);
    // Seeded after the start-up frames and right before the draws, so anything drawn while the
    // scene came up cannot put the game out of step with the twin.
    game::GameRandom::of(*world).seed(7);
    game::GameRandom twin;  // the same draws in the same order, made here
    twin.seed(7);
    // The upper bound of range() is inclusive, hence the minus one: three modes give an index from
    // 0 to 2.
    const auto drawn = [&twin](size_t count) { return static_cast<size_t>(twin.range(0, static_cast<int>(count) - 1)); };
    std::set<std::string> arenasSeen;
    std::set<EnemyType> kindsSeen;
    std::set<GameMode> modesSeen;
    // The sets below must match exactly, so the rounds have to be enough for each allowed value to
    // turn up at least once. The fixed seed makes the result the same on each run.
    for (int i = 0; i < 40; ++i) {
      versus.LoadRandomLevel();
      const game::Level* level = versus.versusLevel();
      ASSERT_NE(level, nullptr);
      EXPECT_TRUE(level->isVersusMatch);
      // A drawn level is a plain fight: this fails if one of the three flags is set or if the
      // level has walls.
      EXPECT_FALSE(level->excludePlayer || level->ischeckRope || level->ishcekShuriken || !level->walls.empty());
      // The order of the checks from here on is the order of the game's draws: mode, opponent,
      // fighter for the computer, arena. Each drawn() moves the twin on by one, so swapping,
      // adding or dropping such a check shifts the ones after it.
      EXPECT_EQ(level->gameMode, versus.gameModes[drawn(versus.gameModes.size())]);
      EXPECT_EQ(level->enemyType, versus.enemyTypes[drawn(versus.enemyTypes.size())]);
      if (level->enemyType == EnemyType::AI) {
        ASSERT_EQ(level->enemyCharacters.size(), 1u);
        EXPECT_EQ(level->enemyCharacters[0], versus.enemyCharacters[drawn(versus.enemyCharacters.size())]);
      } else {
        EXPECT_TRUE(level->enemyCharacters.empty());  // and no draw for one: straight on to the arena
      }
      EXPECT_EQ(loader.selectedArenaSettings, versus.arenas[drawn(versus.arenas.size())]);
      // The loader must hold this very level, not an equal one.
      EXPECT_EQ(loader.selectedLevel.get(), level);
      arenasSeen.insert(loader.selectedArenaSettings->arenaName);
      kindsSeen.insert(level->enemyType);
      modesSeen.insert(level->gameMode);
    }
    EXPECT_EQ(arenasSeen, c.arenas);
    EXPECT_EQ(kindsSeen, c.kinds);
    EXPECT_EQ(modesSeen, c.modes);
    // No button was clicked here: the draw itself moves the menu on to the match.
    EXPECT_EQ(screen(), "Match");
  }
}

TEST_F(VersusSetup, EachOpponentKindGetsItsControls) {
  struct Case {
    const char* off;
    EnemyType kind;
  };
  for (const Case& c : {Case{"Opponents/Computer", EnemyType::Human}, Case{"Opponents/Friend", EnemyType::AI}}) {
    SCOPED_TRACE(c.off);
    start();
    run(1.1);  // the screen has slid in and touches are free
    // With one kind switched off a single one is left, so the draw is certain and needs no seed.
    toggle(c.off).OnClick();
    clickPlay();
    EXPECT_EQ(screen(), "Match");
    // The menu's state changes with the click, but the fighters are looked up only after this
    // wait, once the level has been built.
    run(1.5);  // behind the fade, the level
    game::LevelLoader& loader = *game::LevelLoader::instance(*world);
    ASSERT_NE(loader.selectedLevel.get(), nullptr);
    EXPECT_EQ(loader.selectedLevel->enemyType, c.kind);
    // The argument includes inactive objects, which matters in the computer's case, where the
    // controls exist but are switched off.
    auto* two = world->findObjectOfType<game::TwoPlayerController>(true);
    ASSERT_NE(two, nullptr);
    const std::vector<game::Character*> fighters = world->findObjectsOfType<game::Character>();
    ASSERT_EQ(fighters.size(), 2u);
    // Picks the fighter by its side, so the test does not depend on the order in which the two are
    // found.
    game::Character* right = fighters[0]->Side == game::Side::Right ? fighters[0] : fighters[1];
    if (c.kind == EnemyType::Human) {
      EXPECT_TRUE(two->gameObject().activeInHierarchy());
      // The second player's buttons steer the right-hand fighter, and no computer controller may
      // exist to steer it too.
      EXPECT_EQ(two->rightPlayerButtonController->Character(), right);
      EXPECT_TRUE(loader.enemyControllers.empty());
    } else {
      EXPECT_FALSE(two->gameObject().activeInHierarchy());
      ASSERT_EQ(loader.enemyControllers.size(), 1u);
      ASSERT_TRUE(loader.enemyControllers[0]);
      EXPECT_EQ(loader.enemyControllers[0]->Character(), right);
    }
  }
}

TEST_F(VersusSetup, WithAListEmptyThePlayButtonOnlyShowsItsHint) {
  struct Case {
    const char* name;
    std::vector<const char*> off;
    // The default lets the first three cases leave it out.
    bool noComputerFighters = false;
  };
  const Case cases[] = {
      {"no arena", {"Arenas/Ruins", "Arenas/Dojo", "Arenas/Bridge"}},
      {"no opponent", {"Opponents/Friend", "Opponents/Computer"}},
      {"no mode", {"Modes/Classic", "Modes/Midboss", "Modes/Boss"}},
      {"the computer with no fighters to draw", {"Opponents/Friend"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    run(1.1);
    for (const char* path : c.off) toggle(path).OnClick();
    // The toggles alone would allow a start here: the computer is the one opponent left, and its
    // pool of fighters is empty.
    if (c.noComputerFighters) state().enemyCharacters.clear();
    clickPlay();
    EXPECT_TRUE(part("Panel/Hint")->activeInHierarchy());
    EXPECT_EQ(screen(), "Versus");
    EXPECT_EQ(state().versusLevel(), nullptr);
    // As long as a real start takes in the test above, so a level that was merely late would be
    // caught.
    run(1.5);
    EXPECT_EQ(game::LevelLoader::instance(*world)->selectedLevel.get(), nullptr);
    EXPECT_TRUE(world->findObjectsOfType<game::Character>().empty());
    // Switches the first toggle of the case back on.
    toggle(c.off[0]).OnClick();  // a change puts the hint away
    EXPECT_FALSE(part("Panel/Hint")->activeInHierarchy());
  }
}

TEST_F(VersusSetup, TheReturnButtonLeadsToTheMainMenu) {
  run(1.1);
  EXPECT_EQ(screen(), "Versus");
  part("Panel/ReturnButton")->getComponent<engine::Button>()->Click();
  EXPECT_EQ(screen(), "MainMenu");
  // The state's name changes with the click, while the panel is given time to leave before it is
  // checked.
  run(1.1);
  EXPECT_FALSE(part("Panel")->activeInHierarchy());
}

TEST_F(VersusSetup, AnOptionButtonKeepsItsChoiceAsAPreference) {
  struct Case {
    bool defaultValue;
    int stored;  // -1: missing
    bool shown;
  };
  engine::Preferences& prefs = engine::AppStorage::of(*world).preferences();
  const auto* on = &assets.load<engine::Picture>("pictures/ui/menu/icon-sound-on.svg");
  const auto* off = &assets.load<engine::Picture>("pictures/ui/menu/icon-sound-off.svg");
  // The first two cases have nothing stored and show the default; in the other two the stored
  // value is the opposite of the default and must win.
  for (const Case& c : {Case{true, -1, true}, Case{false, -1, false}, Case{true, 0, false}, Case{false, 1, true}}) {
    SCOPED_TRACE(std::to_string(c.defaultValue) + " " + std::to_string(c.stored));
    // The cases share one world and its preferences, so each gets its own key: option1-1,
    // option0-1, option10 and option01.
    const std::string key = "option" + std::to_string(c.defaultValue) + std::to_string(c.stored);
    if (c.stored >= 0) prefs.setInt(key, c.stored);
    engine::GameObject& object = world->createObject("Option");
    // Inactive until the key, default and pictures are set. The test never assigns buttonImage or
    // button, so the option has to find its neighbours itself.
    object.setActive(false);
    object.addComponent<engine::RectTransform>();
    object.addComponent<engine::UiImage>();
    object.addComponent<engine::Button>();
    auto& option = object.addComponent<game::FightOptionsButton>();
    option.preferenceKey = key;
    option.defaultValue = c.defaultValue;
    option.selected = const_cast<engine::Picture*>(on);
    option.unselected = const_cast<engine::Picture*>(off);
    object.setActive(true);
    EXPECT_EQ(option.value, c.shown);
    EXPECT_EQ(option.buttonImage->picture.get(), c.shown ? on : off);
    option.button->Click();
    // A click stores the opposite of what was shown, also where nothing had been stored before.
    EXPECT_EQ(prefs.getInt(key), c.shown ? 0 : 1);
    EXPECT_EQ(option.buttonImage->picture.get(), c.shown ? off : on);
  }
}

}  // namespace
