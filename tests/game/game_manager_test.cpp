// The game manager and the save file: first and later starts, the exact saved
// text, wins and payments, the clear key (developer builds only), broken files
// and a second manager.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/assets/asset_database.h"
#include "engine/log/log.h"
#include "engine/core/world.h"
#include "engine/platform/app_storage.h"
#include "engine/platform/input.h"
#include "game/core/developer_build.h"
#include "game/core/game_manager.h"
#include "game/core/level_loader.h"
#include "game/core/match_controller.h"
#include "game/fighter/character.h"
#include "game/register_types.h"
#include "tests/engine/temp_folder.h"

using game::GameManager;
using game::GameMode;
using game::Level;
using game::LevelCompletionData;

namespace {

// Runs the manager against real files in a temporary folder and checks what it holds in memory,
// what it writes and what it logs. SetUp() writes a small set of assets; start() opens the
// storage, loads the Main scene and plays a frame; a test then raises events, presses keys or
// edits GameData(), and stop() destroys the world, which makes the manager save. A later run
// within a test is stop(), a fresh AssetDatabase and start() again over the same data folder. The
// parameterised suites feed tables of wins, damaged files, bad values and missing settings through
// the same fixture.
constexpr double Frame = 1.0 / 60.0;

// A small content folder, a data folder, and a world whose first scene
// carries the manager.
class GameManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    game::registerTypes();
    content = root / "assets";
    data = root / "data";
    std::filesystem::create_directories(data);
    write("items/red.json", R"({ "Item": { "itemName": "Red", "type": "Color" } })");
    write("items/eyes1.json", R"({ "Item": { "itemName": "Eyes1", "type": "Eyes" } })");
    write("items/helmet1.json", R"({ "Item": { "itemName": "Helmet1", "type": "Headwear", "cost": 200 } })");
    write("fighters/p1.json", R"({ "CharacterSettings": { "side": "Left", "scale": 1.15, "team": "Blue",
                                  "color": "Red", "eyes": "Eyes1", "face": "Face1" } })");
    write("fighters/p2.json", R"({ "CharacterSettings": { "side": "Right", "team": "Red", "face": "Face2",
                                  "difficulty": 2 } })");
    for (const char* level : {"c0", "c1", "c2", "c3"}) {
      write(std::string("levels/") + level + ".json", R"({ "Level": { "gameMode": "Classic", "index": 7 } })");
    }
    write("levels/m0.json", R"({ "Level": { "gameMode": "Midboss" } })");
    write("levels/b0.json", R"({ "Level": { "gameMode": "Boss" } })");
    write("settings/game.json", R"({ "GameSettings": {
        "classicLevels": [ "levels/c0.json", "levels/c1.json", "levels/c2.json", "levels/c3.json" ],
        "midbossLevels": [ "levels/m0.json" ], "bossLevels": [ "levels/b0.json" ],
        "defaultPlayer1CharacterSettings": "fighters/p1.json",
        "defaultPlayer2CharacterSettings": "fighters/p2.json",
        "goldPerStar": 100, "startItems": [ "items/red.json", "items/eyes1.json" ] } })");
    write("scenes/Main.json", R"({ "scene": [ { "name": "GameManager",
        "components": [ { "GameManager": { "settings": "settings/game.json" } } ] } ] })");
    write("scenes/Other.json", R"({ "scene": [ { "name": "GameManager",
        "components": [ { "GameManager": { "settings": "settings/game.json" } } ] } ] })");
    assets = std::make_unique<engine::AssetDatabase>(content);
  }

  void TearDown() override {
    stop();
    assets.reset();
  }

  void write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories((content / path).parent_path());
    std::ofstream(content / path) << text;
  }

  // One run of the game: storage open, the first scene loaded, one frame played.
  void startWorld() {
    world = std::make_unique<engine::World>(assets.get());
    engine::AppStorage::open(*world, data);
    world->loadScene("Main");
    world->frame(Frame);
  }
  // Dereferences the instance, so a manager must have come up; MissingSettings, which doesn't need
  // one, calls startWorld() instead.
  GameManager& start() {
    startWorld();
    return *GameManager::Instance(*world);
  }

  void stop() { world.reset(); }

  engine::Preferences& prefs() { return engine::AppStorage::of(*world).preferences(); }

  // Gives an empty string when the file does not exist, since nothing is then copied into the
  // stream.
  std::string savedText() const {
    std::stringstream text;
    text << std::ifstream(data / "GameData.txt").rdbuf();
    return text.str();
  }

  // Tests compare the addresses these two helpers return with the manager's references, which
  // works because the world loads from the same database.
  Level& level(const std::string& name) { return assets->load<Level>("levels/" + name + ".json"); }
  game::Item& item(const std::string& name) { return assets->load<game::Item>("items/" + name + ".json"); }

  testing_support::TempFolder folder{"ragduel-manager-"};
  std::filesystem::path root = folder.path(), content, data;
  std::unique_ptr<engine::AssetDatabase> assets;
  std::unique_ptr<engine::World> world;
};

TEST_F(GameManagerTest, FirstStartWithoutAFileGivesTheDefaults) {
  GameManager& manager = start();
  auto& state = manager.GameData();
  EXPECT_TRUE(state.classicLevelData.empty());
  EXPECT_TRUE(state.midbossLevelData.empty());
  EXPECT_TRUE(state.bossLevelData.empty());
  EXPECT_EQ(state.gold, 0);
  ASSERT_TRUE(state.player1CharacterData && state.player2CharacterData);
  EXPECT_EQ(state.player1CharacterData->team, "Blue");
  EXPECT_EQ(state.player1CharacterData->GetItem(game::ItemType::Color), "Red");
  EXPECT_EQ(state.player2CharacterData->side, game::Side::Right);
  EXPECT_EQ(state.player2CharacterData->difficulty, 2.0f);
  EXPECT_EQ(state.items, (std::vector<engine::AssetRef<game::Item>>{&item("red"), &item("eyes1")}));
  EXPECT_EQ(level("c2").index, 2) << "levels are numbered at creation";
  EXPECT_EQ(level("b0").index, 0);
  EXPECT_FALSE(std::filesystem::exists(data / "GameData.txt")) << "nothing is written before the manager stops";
  stop();
  EXPECT_TRUE(std::filesystem::exists(data / "GameData.txt"));
}

TEST_F(GameManagerTest, SecondStartReadsTheFirstOnesFile) {
  GameManager& first = start();
  first.GameData().player1CharacterData->items[game::ItemType::Headwear] = "Helmet1";
  // Carries the edit of the items map into the named fields such as headwear, which are what the
  // save holds; the map itself isn't written.
  first.GameData().player1CharacterData->UpdateData();
  first.GameData().items.push_back(&item("helmet1"));
  first.GameData().gold = 300;
  // Has to precede the new database: it writes the file the second run reads, and the old world
  // still points to the old database.
  stop();

  // A later run: the same content, read afresh.
  assets = std::make_unique<engine::AssetDatabase>(content);
  GameManager& second = start();
  auto& state = second.GameData();
  EXPECT_EQ(state.items,
            (std::vector<engine::AssetRef<game::Item>>{&item("red"), &item("eyes1"), &item("helmet1")}))
      << "start items are not added twice";
  EXPECT_EQ(state.gold, 300);
  EXPECT_EQ(state.player1CharacterData->headwear, "Helmet1");
  EXPECT_EQ(state.player1CharacterData->GetItem(game::ItemType::Headwear), "Helmet1") << "the map is rebuilt";
  EXPECT_EQ(state.player1CharacterData->scale, 1.15f);
}

// The comparison is byte for byte: no spaces, keys in a fixed order, side as a number and an asset
// as its instanceID. Player 2's scale is 1.0 because p2.json names none; a saved record without a
// scale gets 1.3 instead, as MissingKeysKeepDefaultsAndUnknownOnesAreIgnored shows.
TEST_F(GameManagerTest, SavedTextIsCompactOrderedAndNamesAssetsByIdentity) {
  GameManager& manager = start();
  auto& state = manager.GameData();
  state.classicLevelData.push_back({&level("c0"), 3});
  state.bossLevelData.push_back({&level("b0"), 1});
  state.player2CharacterData->items[game::ItemType::Weapon] = "Weapon2";
  state.player2CharacterData->UpdateData();
  state.gold = 400;
  manager.Save();
  // Identities are derived from the paths and must never change: saves of
  // earlier versions depend on them.
  EXPECT_EQ(savedText(),
            R"({"classicLevelData":[{"level":{"instanceID":2025875360},"stars":3}],"midbossLevelData":[],)"
            R"("bossLevelData":[{"level":{"instanceID":1459337087},"stars":1}],)"
            R"("player1CharacterData":{"side":0,"scale":1.15,"difficulty":1.0,"team":"Blue","color":"Red",)"
            R"("headwear":"","weapon":"","eyes":"Eyes1","face":"Face1"},)"
            R"("player2CharacterData":{"side":1,"scale":1.0,"difficulty":2.0,"team":"Red","color":"",)"
            R"("headwear":"","weapon":"Weapon2","eyes":"","face":"Face2"},)"
            R"("items":[{"instanceID":1843312697},{"instanceID":1636571123}],"gold":400})");
}

// One run of wins and what must come of it. paid is the sum of all stars times goldPerStar, 100
// here, whether or not a win's record survives.
struct WinCase {
  const char* name;
  std::vector<std::pair<std::string, int>> wins;  // level, stars
  std::vector<std::pair<std::string, int>> classicRecords;
  int paid;
};

// Found by GoogleTest through the type's namespace; failure messages then show the case's name
// instead of its raw bytes.
void PrintTo(const WinCase& c, std::ostream* out) { *out << c.name; }

class GameManagerWins : public GameManagerTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(GameManagerWins, RecordTheWinAndPayForEveryOne) {
  GameManager& manager = start();
  // Starts at 50 while gold starts at 0, so the test sees that a payment is added to the coins and
  // that the two are separate counts.
  prefs().setInt("Coins", 50);
  for (const auto& [name, stars] : GetParam().wins) {
    game::MatchController::OnPlayerWon(*world).raise(LevelCompletionData(&level(name), stars));
  }
  std::vector<std::pair<std::string, int>> records;
  for (const auto& record : manager.GameData().classicLevelData) {
    // Cuts the level's name out of its path: levels/c0.json has 7 characters before the name, and
    // 2 make up c0. A longer level name would be cut short.
    records.emplace_back(record.level->path().substr(7, 2), record.stars);
  }
  EXPECT_EQ(records, GetParam().classicRecords);
  EXPECT_EQ(manager.GameData().gold, GetParam().paid);
  EXPECT_EQ(prefs().getInt("Coins"), 50 + GetParam().paid);
}

// The cases pin one rule: a level whose index is below the record count takes over the record at
// that index; otherwise it is appended. In AfterAGapPositionsNoLongerMatchTheLevels c3 is appended
// to the empty list at position 0, and c0, index 0 with one record present, overwrites it; both
// wins are still paid, (2 + 1) * 100 = 300. In LevelBeyondTheCountGoesToTheEnd c2 has index 2
// against one record, so it lands at position 1.
const WinCase winCases[] = {
    {"FirstWinIsAppended", {{"c0", 2}}, {{"c0", 2}}, 200},
    {"ReplayWithFewerStarsReplacesAndStillPays", {{"c0", 2}, {"c0", 1}}, {{"c0", 1}}, 300},
    {"WinsInOrderFillThePositions", {{"c0", 3}, {"c1", 2}, {"c2", 1}}, {{"c0", 3}, {"c1", 2}, {"c2", 1}}, 600},
    {"LevelBeyondTheCountGoesToTheEnd", {{"c0", 3}, {"c2", 2}}, {{"c0", 3}, {"c2", 2}}, 500},
    {"AfterAGapPositionsNoLongerMatchTheLevels", {{"c3", 2}, {"c0", 1}}, {{"c0", 1}}, 300},
    {"OtherCampaignsKeepTheirOwnLists", {{"m0", 3}, {"b0", 1}}, {}, 400},
};

INSTANTIATE_TEST_SUITE_P(Cases, GameManagerWins, ::testing::ValuesIn(winCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(GameManagerTest, AWinOnALargeBalanceStopsAtTheLargestValue) {
  constexpr int Most = std::numeric_limits<int>::max();
  struct Case {
    int coins, gold, stars;
    int coinsAfter, goldAfter;
  };
  const Case cases[] = {
      {Most - 50, 0, 3, Most, 300},
      {0, Most - 1, 1, 100, Most},
      {Most, Most, 3, Most, Most},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("coins " + std::to_string(c.coins) + ", gold " + std::to_string(c.gold));
    GameManager& manager = start();
    prefs().setInt("Coins", c.coins);
    manager.GameData().gold = c.gold;
    game::MatchController::OnPlayerWon(*world).raise(LevelCompletionData(&level("c0"), c.stars));
    EXPECT_EQ(prefs().getInt("Coins"), c.coinsAfter);
    EXPECT_EQ(manager.GameData().gold, c.goldAfter);
    stop();
  }
}

TEST_F(GameManagerTest, CountsAndStarsPerCampaign) {
  GameManager& manager = start();
  game::MatchController::OnPlayerWon(*world).raise(LevelCompletionData(&level("m0"), 2));
  game::MatchController::OnPlayerWon(*world).raise(LevelCompletionData(&level("c0"), 3));
  EXPECT_EQ(manager.GetLevelCompletionCount(GameMode::Midboss), 1);
  EXPECT_EQ(manager.GetLevelCompletionCount(GameMode::Boss), 0);
  EXPECT_EQ(manager.GetStars(level("m0")), 2);
  EXPECT_EQ(manager.GameData().GetLevelsCompleted(), 2);
  try {
    // 3 matches none of the three modes. The try block is there because EXPECT_THROW alone would
    // not check the message.
    manager.GetLevelCompletionCount(static_cast<GameMode>(3));
    FAIL() << "an unknown mode was counted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Unknown gamemode");
  }
  // c1 has index 1 while the classic list holds one record, so there is nothing at its place, and
  // the lookup throws rather than reporting 0 stars.
  EXPECT_THROW(manager.GetStars(level("c1")), std::out_of_range);
}

TEST_F(GameManagerTest, ClearKeyDoesNothingInABuildForPlayers) {
  if (game::DeveloperKeys) GTEST_SKIP() << "a developer build keeps the clear key";
  GameManager& manager = start();
  game::MatchController::OnPlayerWon(*world).raise(LevelCompletionData(&level("c0"), 3));
  world->frame(Frame);
  const std::string before = savedText();
  engine::Input::of(*world).press(engine::Key::C);
  world->frame(Frame);
  EXPECT_EQ(manager.GameData().classicLevelData.size(), 1u);
  EXPECT_EQ(manager.GameData().gold, 300);
  stop();
  EXPECT_EQ(savedText(), before);
}

TEST_F(GameManagerTest, ClearKeyEmptiesProgressOnlyAndReachesTheDiskAtTheNextSave) {
  GameManager& manager = start();
  manager.developerKeys = true;  // as built with RAGDUEL_DEVELOPER_KEYS
  game::MatchController::OnPlayerWon(*world).raise(LevelCompletionData(&level("c0"), 3));
  world->frame(Frame);  // the coins changed: both files are written at the frame's end
  const std::string before = savedText();
  const auto items = manager.GameData().items;
  const std::string color = manager.GameData().player1CharacterData->color;

  engine::Input::of(*world).press(engine::Key::C);
  world->frame(Frame);
  auto& state = manager.GameData();
  EXPECT_TRUE(state.classicLevelData.empty());
  EXPECT_EQ(state.gold, 0);
  EXPECT_EQ(state.items, items);
  EXPECT_EQ(state.player1CharacterData->color, color);
  EXPECT_EQ(prefs().getInt("Coins"), 300);
  EXPECT_EQ(savedText(), before);
  stop();
  EXPECT_NE(savedText().find(R"("classicLevelData":[])"), std::string::npos);
}

TEST_F(GameManagerTest, HeldClearKeyClearsOnlyWhenItGoesDown) {
  GameManager& manager = start();
  manager.developerKeys = true;  // as built with RAGDUEL_DEVELOPER_KEYS
  engine::Input::of(*world).press(engine::Key::C);
  world->frame(Frame);
  game::MatchController::OnPlayerWon(*world).raise(LevelCompletionData(&level("c0"), 3));
  engine::Input::of(*world).press(engine::Key::C);  // a key repeat while held
  world->frame(Frame);
  EXPECT_EQ(manager.GameData().classicLevelData.size(), 1u);
}

struct BrokenSaveCase {
  const char* name;
  const char* text;
};

void PrintTo(const BrokenSaveCase& c, std::ostream* out) { *out << c.name; }

class BrokenSave : public GameManagerTest, public ::testing::WithParamInterface<BrokenSaveCase> {};

TEST_P(BrokenSave, IsMovedAsideReportedAndTheGameStartsFresh) {
  std::ofstream(data / "GameData.txt") << GetParam().text;
  engine::LogCapture log;
  GameManager& manager = start();
  EXPECT_EQ(manager.GameData().gold, 0);
  EXPECT_EQ(manager.GameData().items.size(), 2u);
  EXPECT_TRUE(log.contains("GameData.txt")) << "the report names the file";
  std::stringstream kept;
  kept << std::ifstream(data / "GameData.txt.broken-1").rdbuf();
  EXPECT_EQ(kept.str(), GetParam().text) << "the player's file is kept as it was";
  stop();
  EXPECT_TRUE(std::filesystem::exists(data / "GameData.txt"));
  kept.str("");
  kept << std::ifstream(data / "GameData.txt.broken-1").rdbuf();
  EXPECT_EQ(kept.str(), GetParam().text) << "the next save leaves the moved copy alone";
}

// One is no JSON at all, one breaks off inside a key, and the last is valid JSON of the wrong
// kind, so a successful parse isn't enough.
const BrokenSaveCase brokenSaves[] = {
    {"Corrupt", "\x01\x02 not json at all"},
    {"Truncated", R"({"classicLevelData":[{"level":{"instanceID":2025875360},"sta)"},
    {"NotAnObject", R"([1, 2, 3])"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenSave, ::testing::ValuesIn(brokenSaves),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The defaults come from two places. Player 1 has no record in the file, so p1.json supplies the
// whole look; player 2's record exists and fills its gaps from the record's own values, not from
// p2.json, which would give a scale of 1.0.
TEST_F(GameManagerTest, MissingKeysKeepDefaultsAndUnknownOnesAreIgnored) {
  std::ofstream(data / "GameData.txt")
      << R"({"gold":250,"futureFeature":{"x":1},"player2CharacterData":{"color":"Red","extra":true},)"
      << R"("items":[{"instanceID":1636571123}]})";
  GameManager& manager = start();
  auto& state = manager.GameData();
  EXPECT_EQ(state.gold, 250);
  EXPECT_TRUE(state.classicLevelData.empty());
  EXPECT_EQ(state.player1CharacterData->team, "Blue") << "no record in the file: the defaults";
  EXPECT_EQ(state.player2CharacterData->color, "Red");
  EXPECT_EQ(state.player2CharacterData->scale, 1.3f) << "a record from the file starts from the record's defaults";
  EXPECT_EQ(state.player2CharacterData->GetItem(game::ItemType::Color), "Red");
  // eyes1 read back, red was missing.
  EXPECT_EQ(state.items, (std::vector<engine::AssetRef<game::Item>>{&item("eyes1"), &item("red")}));
  stop();
  EXPECT_FALSE(std::filesystem::exists(data / "GameData.txt.broken-1")) << "nothing was wrong";
}

// A save as this game writes it, with one slot of the case's in each `$NAME`.
std::string saveText(std::map<std::string, std::string> slots) {
  // $ITEM stands before the last item with no comma of its own, so a value for it must bring a
  // trailing comma, and an empty one leaves the list intact.
  std::string text =
      R"({"classicLevelData":[{"level":{"instanceID":2025875360},"stars":$STARS}],"midbossLevelData":[],)"
      R"("bossLevelData":[],"player1CharacterData":$PLAYER1,)"
      R"("player2CharacterData":{"side":1,"scale":1.0,"difficulty":2.0,"team":"Red","color":"",)"
      R"("headwear":"","weapon":"","eyes":"","face":"Face2"},)"
      R"("items":[{"instanceID":1843312697},$ITEM{"instanceID":1636571123}],"gold":$GOLD})";
  const std::map<std::string, std::string> good = {
      {"STARS", "2"},
      {"PLAYER1", R"({"side":$SIDE,"scale":$SCALE,"difficulty":$DIFFICULTY,"team":$TEAM,"color":"Red",)"
                  R"("headwear":"Helmet1","weapon":"","eyes":"Eyes1","face":"Face1"})"},
      {"SIDE", "1"}, {"SCALE", "1.2"}, {"DIFFICULTY", "1.5"}, {"TEAM", R"("Blue")"}, {"ITEM", ""}, {"GOLD", "250"}};
  slots.insert(good.begin(), good.end());  // the case's own slots win
  // A slot's value may hold further slots.
  for (size_t at; (at = text.find('$')) != std::string::npos;) {
    // The name runs up to the first character that is neither a capital nor a digit: in $STARS}]
    // it ends before the brace. The text closes with a brace, so an end is found even for the last
    // slot.
    const size_t end = text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", at + 1);
    // The search then starts again from the beginning, which is how the slots inside PLAYER1 get
    // filled after PLAYER1 itself. An unknown slot name throws from at(), and a value naming its
    // own slot would never finish.
    text.replace(at, end - at, slots.at(text.substr(at + 1, end - at - 1)));
  }
  return text;
}

struct BadValueCase {
  const char* name;
  const char* slot;
  // Raw JSON, as is kept, so a text value carries its own quotes.
  const char* bad;
  const char* kept;  // what the next save writes in its place
  const char* key;   // where the log places it
};

void PrintTo(const BadValueCase& c, std::ostream* out) { *out << c.name; }

class BadSaveValue : public GameManagerTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadSaveValue, IsSkippedTheRestLoadsAndTheOriginalIsKeptOnce) {
  const BadValueCase& c = GetParam();
  const std::string original = saveText({{c.slot, c.bad}});
  std::ofstream(data / "GameData.txt") << original;

  {
    engine::LogCapture log;
    start();
    const auto& lines = log.lines();
    // Both must be in one line; two separate contains() calls could be met by different lines.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find("GameData.txt") != std::string::npos && line.find(c.key) != std::string::npos;
    })) << "the report names the file and the key";
    stop();
  }
  // The expected file is built from the same template with kept in the slot, so a change to any
  // other value fails here too.
  EXPECT_EQ(savedText(), saveText({{c.slot, c.kept}})) << "everything else came through";
  std::stringstream kept;
  kept << std::ifstream(data / "GameData.txt.broken-1").rdbuf();
  EXPECT_EQ(kept.str(), original) << "the player's file is kept as it was";

  assets = std::make_unique<engine::AssetDatabase>(content);
  engine::LogCapture log;
  start();
  stop();
  // front() is evaluated only when the check fails, so an empty list is never asked for its first
  // line.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_FALSE(std::filesystem::exists(data / "GameData.txt.broken-2")) << "the clean file is not kept again";
}

// What is written when the whole record is rejected: the look from p1.json with scale 1.15, where
// a single bad scale in a good record falls back to 1.3.
const char* const player1Default =
    R"({"side":0,"scale":1.15,"difficulty":1.0,"team":"Blue","color":"Red","headwear":"","weapon":"",)"
    R"("eyes":"Eyes1","face":"Face1"})";

// The limits differ by type. 1099511627776 is a whole number but too large for a 32-bit int; 1e300
// fits a double but not a float, whose largest value is about 3.4e38; 1e999 does not even fit a
// double. Bad items are dropped rather than replaced, hence the empty kept, and the log says
// items[1] because the slot comes after the red item at 0.
const BadValueCase badValues[] = {
    {"GoldIsText", "GOLD", R"("lots")", "0", "gold"},
    {"GoldBeyondAnInt", "GOLD", "1e300", "0", "gold"},
    {"GoldTwoToTheForty", "GOLD", "1099511627776", "0", "gold"},
    {"SevenStars", "STARS", "7", "0", "classicLevelData[0].stars"},
    {"NegativeStars", "STARS", "-1", "0", "classicLevelData[0].stars"},
    {"NegativeScale", "SCALE", "-1", "1.3", "player1CharacterData.scale"},
    {"AbsurdScale", "SCALE", "250", "1.3", "player1CharacterData.scale"},
    {"ScaleBeyondAFloat", "SCALE", "1e300", "1.3", "player1CharacterData.scale"},
    {"ScaleBeyondADouble", "SCALE", "1e999", "1.3", "player1CharacterData.scale"},
    {"ScaleNaNAsText", "SCALE", R"("NaN")", "1.3", "player1CharacterData.scale"},
    {"ScaleInfiniteAsNull", "SCALE", "null", "1.3", "player1CharacterData.scale"},
    {"ZeroDifficulty", "DIFFICULTY", "0", "1.0", "player1CharacterData.difficulty"},
    {"SideFive", "SIDE", "5", "0", "player1CharacterData.side"},
    {"SideAsName", "SIDE", R"("Right")", "0", "player1CharacterData.side"},
    {"TeamNotText", "TEAM", "3", R"("Red")", "player1CharacterData.team"},
    {"PlayerNotARecord", "PLAYER1", R"("broken")", player1Default, "player1CharacterData"},
    {"UnknownItem", "ITEM", R"({"instanceID":424242},)", "", "items[1]"},
    {"ItemIdentityBeyondAnInt", "ITEM", R"({"instanceID":1099511627776},)", "", "items[1]"},
    {"ItemNotAReference", "ITEM", R"("Helmet1",)", "", "items[1]"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadSaveValue, ::testing::ValuesIn(badValues),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct ManyBadCase {
  const char* name;
  std::string (*entry)(int i);  // the i-th bad entry of the owned items
  const char* reason;           // what the one line says of the first
};

void PrintTo(const ManyBadCase& c, std::ostream* out) { *out << c.name; }

class ManyBadSaveValues : public GameManagerTest, public ::testing::WithParamInterface<ManyBadCase> {};

TEST_P(ManyBadSaveValues, MakeOneLineWithTheirCountAndTheKnownItemsStillLoad) {
  constexpr int Bad = 5000;
  std::string entries;
  for (int i = 0; i < Bad; ++i) entries += GetParam().entry(i) + ",";
  std::ofstream(data / "GameData.txt") << saveText({{"ITEM", entries}});

  engine::LogCapture log;
  GameManager& manager = start();
  EXPECT_EQ(manager.GameData().items, (std::vector<engine::AssetRef<game::Item>>{&item("red"), &item("eyes1")}));
  EXPECT_EQ(manager.GameData().gold, 250);
  std::vector<std::string> lines;
  std::copy_if(log.lines().begin(), log.lines().end(), std::back_inserter(lines),
               [](const std::string& line) { return line.find("items[") != std::string::npos; });
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(GetParam().reason), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(std::to_string(Bad - 1) + " more"), std::string::npos) << lines[0];
}

const ManyBadCase manyBad[] = {
    {"UnknownIds", [](int i) { return R"({"instanceID":)" + std::to_string(1000000 + i) + "}"; },
     "no Item has instanceID 1000000"},
    {"NotReferences", [](int i) { return "\"Helmet" + std::to_string(i) + "\""; }, "text \"Helmet0\""},
};

INSTANTIATE_TEST_SUITE_P(Cases, ManyBadSaveValues, ::testing::ValuesIn(manyBad),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(GameManagerTest, SecondManagerFromALaterSceneDestroysItselfAndTheFirstKeepsItsState) {
  GameManager& first = start();
  first.GameData().gold = 700;
  world->loadScene("Other");
  world->frame(Frame);
  EXPECT_EQ(GameManager::Instance(*world), &first);
  EXPECT_EQ(world->findObjectsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(first.GameData().gold, 700);
  EXPECT_FALSE(std::filesystem::exists(data / "GameData.txt")) << "the copy neither loaded nor saved";
  stop();
  EXPECT_NE(savedText().find(R"("gold":700)"), std::string::npos);
}

TEST_F(GameManagerTest, GoingToTheBackgroundOrQuittingSaves) {
  GameManager& manager = start();
  manager.GameData().gold = 120;
  world->applicationPause(true);
  EXPECT_NE(savedText().find(R"("gold":120)"), std::string::npos);
  // Changed between the two calls, so that a write on coming back would show up as 130.
  manager.GameData().gold = 130;
  world->applicationPause(false);
  EXPECT_NE(savedText().find(R"("gold":120)"), std::string::npos) << "coming back writes nothing";
  world->applicationQuit();
  EXPECT_NE(savedText().find(R"("gold":130)"), std::string::npos);
}

TEST_F(GameManagerTest, FinishedLoadStartsTheMatchOfTheScene) {
  start();
  auto& match = world->createObject("Match").addComponent<game::MatchController>();
  // Set so that the check below sees the start of the match reset it, not a value that was false
  // from the beginning.
  match.matchHasEnded = true;
  game::LevelLoader::OnFinishedLoadingLevel(*world).raise(level("c1"));
  EXPECT_EQ(match.currentLevel, &level("c1"));
  EXPECT_EQ(game::MatchController::currentLevels(*world), &level("c1"));
  EXPECT_FALSE(match.matchHasEnded);
}

TEST_F(GameManagerTest, PlayerScaleFollowsTheCampaign) {
  GameManager& manager = start();
  // The first pair is spelled out so that the list's type can be deduced. p1.json already gives
  // 1.15, the Boss value, so Boss comes last, after 1.05 has replaced it.
  for (auto [mode, scale] : {std::pair{GameMode::Classic, 1.0f}, {GameMode::Midboss, 1.05f}, {GameMode::Boss, 1.15f}}) {
    game::CharacterUtility::SetPlayerScaleBasedOnGameMode(*world, mode);
    EXPECT_FLOAT_EQ(manager.GameData().player1CharacterData->scale, scale);
  }
}

TEST_F(GameManagerTest, DisabledManagerStopsListeningAndSaves) {
  GameManager& manager = start();
  // Disabling saves at once, with the world still running, and takes the manager off the event, so
  // the win raised below pays nothing.
  manager.setEnabled(false);
  EXPECT_TRUE(std::filesystem::exists(data / "GameData.txt"));
  game::MatchController::OnPlayerWon(*world).raise(LevelCompletionData(&level("c0"), 3));
  EXPECT_EQ(manager.GameData().gold, 0);
  EXPECT_EQ(game::MatchController::OnPlayerWon(*world).subscriberCount(), 0u);
}

}  // namespace

struct MissingSettingsCase {
  const char* name;
  const char* settings;  // the manager's settings field, or null for none
  const char* expected;  // what the log must name
};

void PrintTo(const MissingSettingsCase& c, std::ostream* out) { *out << c.name; }

class MissingSettings : public GameManagerTest, public ::testing::WithParamInterface<MissingSettingsCase> {};

TEST_P(MissingSettings, AreReportedAtStartAndNeverCostTheSave) {
  // Names a look for player 2 only, so the one for player 1 is what the log must report.
  write("settings/bare.json", R"({ "GameSettings": { "defaultPlayer2CharacterSettings": "fighters/p2.json" } })");
  const std::string settings = GetParam().settings ? std::string(R"("settings": ")") + GetParam().settings + "\"" : "";
  write("scenes/Main.json", R"({ "scene": [ { "name": "GameManager",
        "components": [ { "GameManager": { )" + settings + R"( } } ] } ] })");
  // SetUp() built its database before these files were written, so a new one takes its place.
  assets = std::make_unique<engine::AssetDatabase>(content);
  const std::string save = R"({"gold":500})";
  std::ofstream(data / "GameData.txt") << save;

  engine::LogCapture log;
  startWorld();
  world->frame(Frame);
  EXPECT_TRUE(log.contains(GetParam().expected)) << "the report names what is missing";
  stop();
  // Looks for the gold alone: the test holds whether the manager leaves the file as it was or
  // writes it anew.
  EXPECT_NE(savedText().find(R"("gold":500)"), std::string::npos) << "the player's progress survives";
}

const MissingSettingsCase missingSettings[] = {
    {"NoSettingsAsset", nullptr, "GameManager"},
    {"NoDefaultPlayerLook", "settings/bare.json", "defaultPlayer1CharacterSettings"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MissingSettings, ::testing::ValuesIn(missingSettings),
                         [](const auto& tested) { return std::string(tested.param.name); });
