// A saved file that is there but cannot be read is not a damaged one: it is
// left where it is, untouched, the game plays on from the defaults without
// writing over it, and the log and the main menu say why.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/log.h"
#include "game/core/game_manager.h"
#include "tests/game/game_start.h"

namespace {

namespace fs = std::filesystem;

struct UnreadCase {
  const char* name;
  const char* file;       // in the data folder
  const char* other;      // the file beside it, which is saved as usual
  const char* text;       // what the player's file holds
  bool withoutPermission; // else a folder stands at its path
  const char* reason;
};
void PrintTo(const UnreadCase& c, std::ostream* out) { *out << c.name; }

std::string readText(const fs::path& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

class UnreadSave : public testing_support::GameStart, public ::testing::WithParamInterface<UnreadCase> {
protected:
  void TearDown() override {
    std::error_code ignored;  // so the folder can be removed
    fs::permissions(data / GetParam().file, fs::perms::owner_all, ignored);
    GameStart::TearDown();
  }

  // The file as the case left it: its text, or the folder and what is in it.
  bool asItWas() const {
    const UnreadCase& c = GetParam();
    const fs::path file = data / c.file;
    if (!c.withoutPermission) return fs::is_directory(file) && readText(file / "inside.txt") == c.text;
    fs::permissions(file, fs::perms::owner_read);
    const bool same = readText(file) == c.text;
    fs::permissions(file, fs::perms::none);
    return same;
  }
};

TEST_P(UnreadSave, IsLeftAsItIsTheMenuSaysWhyAndTheGamePlaysOn) {
  const UnreadCase& c = GetParam();
  if (c.withoutPermission && geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permission";
  const fs::path file = data / c.file;
  if (c.withoutPermission) {
    std::ofstream(file, std::ios::binary) << c.text;
    fs::permissions(file, fs::perms::none);
  } else {
    fs::create_directories(file);
    std::ofstream(file / "inside.txt", std::ios::binary) << c.text;
  }

  engine::LogCapture log;
  start();
  press("FirstScreen/ConsentPanel/Box/Accept");
  run(1.1);
  ASSERT_EQ(world->sceneName(), "Menu2");

  EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
    return line.find(file.string()) != std::string::npos && line.find(c.reason) != std::string::npos;
  })) << "the log names the file and why";
  EXPECT_TRUE(shows("Menus/MainMenu/SaveNotice/Panel")) << "the player is told";
  const std::string notice = label("Menus/MainMenu/SaveNotice/Panel/Label");
  EXPECT_NE(notice.find(c.file), std::string::npos) << notice;
  EXPECT_NE(notice.find(c.reason), std::string::npos) << notice;
  game::GameManager& manager = *game::GameManager::Instance(*world);
  EXPECT_EQ(manager.GameData().gold, 0) << "the defaults, as on a first start";
  EXPECT_EQ(manager.GameData().items.size(), manager.settings->startItems.size());
  EXPECT_EQ(preference("PolicyPanel"), 1) << "the consent holds for the run";

  stop();  // quitting saves
  EXPECT_TRUE(asItWas()) << "the player's file is untouched";
  EXPECT_FALSE(fs::exists(data / (std::string(c.file) + ".broken-1"))) << "it is not taken for a damaged one";
  EXPECT_TRUE(fs::is_regular_file(data / c.other)) << "the file beside it is saved as usual";
}

const char* const save = R"({"gold":250})";
const char* const prefs = R"({"Coins": 500})";

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadSave,
    ::testing::Values(UnreadCase{"SaveIsAFolder", "GameData.txt", "prefs.json", save, false, "Is a directory"},
                      UnreadCase{"PreferencesAreAFolder", "prefs.json", "GameData.txt", prefs, false, "Is a directory"},
                      UnreadCase{"SaveWithoutPermission", "GameData.txt", "prefs.json", save, true, "Permission denied"},
                      UnreadCase{"PreferencesWithoutPermission", "prefs.json", "GameData.txt", prefs, true,
                                 "Permission denied"}),
    [](const auto& tested) { return std::string(tested.param.name); });

class SaveNoticeHidden : public testing_support::GameStart {};

TEST_F(SaveNoticeHidden, WhileEveryFileReads) {
  start();
  press("FirstScreen/ConsentPanel/Box/Accept");
  run(1.1);
  ASSERT_EQ(world->sceneName(), "Menu2");
  EXPECT_TRUE(shows("Menus/MainMenu/Title"));
  EXPECT_FALSE(shows("Menus/MainMenu/SaveNotice/Panel"));
}

}  // namespace
