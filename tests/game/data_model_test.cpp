// The plain records of the campaign: a level and the game settings.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/game_settings.h"
#include "game/core/level.h"

using game::GameMode;
using game::GameSettings;
using game::Level;

namespace {

// Checks the campaign records without a world or scene: the defaults of a level and of the
// settings, the text a level gives for itself, and the level list chosen for each game mode. The
// text and list checks run once per row of a table, and the row's name becomes part of the test's
// name. A mode outside the known three must raise an error.
TEST(DataModelLevel, DefaultIsAnEmptyClassicLevelAgainstTheComputer) {
  const Level level;
  EXPECT_EQ(level.gameMode, GameMode::Classic);
  EXPECT_EQ(level.enemyType, game::EnemyType::AI);
  EXPECT_TRUE(level.walls.empty());
  EXPECT_TRUE(level.enemyCharacters.empty());
  EXPECT_EQ(level.index, 0);
  EXPECT_FALSE(level.excludePlayer);
  EXPECT_FALSE(level.isVersusMatch);
  EXPECT_FALSE(level.ischeckRope);
  EXPECT_FALSE(level.ishcekShuriken);
}

struct ToStringCase {
  const char* name;
  GameMode mode;
  int index;
  const char* expected;
};
// Found by GoogleTest through argument lookup; it prints the row's name in messages where the raw
// bytes of the struct would otherwise appear.
void PrintTo(const ToStringCase& c, std::ostream* out) { *out << c.name; }

// The number shown to the player counts from one.
const ToStringCase toStringCases[] = {
    {"Boss", GameMode::Boss, 4, "LEVEL: GameMode = Boss, Index = 4, Number = 5"},
    {"FirstClassic", GameMode::Classic, 0, "LEVEL: GameMode = Classic, Index = 0, Number = 1"},
    {"LastMidboss", GameMode::Midboss, 15, "LEVEL: GameMode = Midboss, Index = 15, Number = 16"},
    {"TwoDigitNumber", GameMode::Classic, 9, "LEVEL: GameMode = Classic, Index = 9, Number = 10"},
};

class DataModelLevelToString : public ::testing::TestWithParam<ToStringCase> {};

TEST_P(DataModelLevelToString, NamesModeIndexAndNumber) {
  const ToStringCase& c = GetParam();
  Level level;
  level.gameMode = c.mode;
  level.index = c.index;
  EXPECT_EQ(level.ToString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(, DataModelLevelToString, ::testing::ValuesIn(toStringCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(DataModelGameSettings, DefaultPaysAHundredPerStarAndClearsWithC) {
  const GameSettings settings;
  EXPECT_EQ(settings.goldPerStar, 100);
  EXPECT_EQ(settings.clearSaveDataKey, engine::Key::C);
}

// list is a pointer to a member, so a row can name the expected list before any settings object
// exists; the test applies it to its own object.
struct LevelsCase {
  const char* name;
  GameMode mode;
  std::vector<engine::AssetRef<Level>> GameSettings::*list;
};
void PrintTo(const LevelsCase& c, std::ostream* out) { *out << c.name; }

const LevelsCase levelsCases[] = {
    {"Classic", GameMode::Classic, &GameSettings::classicLevels},
    {"Midboss", GameMode::Midboss, &GameSettings::midbossLevels},
    {"Boss", GameMode::Boss, &GameSettings::bossLevels},
};

class DataModelGetLevels : public ::testing::TestWithParam<LevelsCase> {};

TEST_P(DataModelGetLevels, ReturnsThatModesOwnList) {
  const LevelsCase& c = GetParam();
  GameSettings settings;
  // Callers hold on to the list they get, so it must be the member itself, not a copy.
  EXPECT_EQ(&settings.GetLevels(c.mode), &(settings.*c.list));
}

INSTANTIATE_TEST_SUITE_P(, DataModelGetLevels, ::testing::ValuesIn(levelsCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(DataModelGameSettings, GetLevelsOfAnUnknownModeThrows) {
  GameSettings settings;
  // Neither number is one of the three modes, one being above them and one below.
  for (int value : {3, -1}) {
    SCOPED_TRACE(value);
    try {
      settings.GetLevels(static_cast<GameMode>(value));
      // Reached only when GetLevels returns normally. The failure is recorded without leaving the
      // loop, so the other value is still tried.
      ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
      // Compares the characters of the message; EXPECT_EQ would compare the two pointers.
      EXPECT_STREQ(e.what(), "Unknown GameMode");
    }
  }
}

}  // namespace
