// Usage events in the local log: nothing before the privacy policy is
// accepted, each report point's name and level as a player walks the game,
// one start per entry into a fight, a win and a loss naming the level started,
// the log set aside at its limit, a failed write kept from the game, and the
// summary of `ragduel report`.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/app_storage.h"
#include "engine/ui/button.h"
#include "engine/storage/atomic_file.h"
#include "game/ads/event_analytics.h"
#include "game/ads/event_log.h"
#include "game/ads/event_report.h"
#include "game/core/game_manager.h"
#include "game/core/match_controller.h"
#include "game/ui/coin_bar_pos.h"
#include "game/ui/level_selection_panel.h"
#include "tests/game/game_start.h"

namespace {

using Event = std::pair<std::string, std::string>;  // name, first parameter ("" for none)

// The tests read the log back from disk instead of asking the reporter, so they check the file's
// format as well. Some walk the whole game through the base fixture's start() and press(); those
// about the reporter alone use bareReporter(), where the policy is still unaccepted until the test
// sets "PolicyPanel" to 1.
class Analytics : public testing_support::GameStart {
protected:
  std::filesystem::path logFile() const { return data / game::EventAnalytics::LogFilename; }

  // Parses one JSON object per line, in the order written. Just the first parameter is kept, so an
  // event with "a" and "b" comes back with "a". A missing log gives an empty list, because getline
  // fails at once; a malformed line makes parse throw and fails the test.
  std::vector<Event> logged() const {
    std::vector<Event> events;
    std::ifstream in(logFile());
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json event = nlohmann::json::parse(line);
      const auto& parameters = event.at("parameters");
      events.emplace_back(event.at("name"), parameters.empty() ? "" : parameters[0].get<std::string>());
    }
    return events;
  }

  // The reporter of a bare world on the test's data folder.
  game::EventAnalytics& bareReporter() {
    // Fills the fixture's own headless and world members, so the tests use world here just as they
    // do after start(). The world belongs to headless, so the pointer lasts as long as that
    // object.
    headless = std::make_unique<game::HeadlessWorld>(assets, data);
    world = &headless->world();
    auto& analytics = world->createObject("EventAnalytics").addComponent<game::EventAnalytics>();
    world->frame(Frame);
    return analytics;
  }

};

TEST_F(Analytics, NothingIsWrittenBeforeThePolicyIsAccepted) {
  game::EventAnalytics& analytics = bareReporter();
  analytics.ReportEvent("Level_Start", "1");
  // Checks for the file itself, since logged() would return an empty list for an existing empty
  // log too.
  EXPECT_FALSE(std::filesystem::exists(logFile()));
  // The same reporter begins to write as soon as the preference is set. The event refused above
  // must not be kept and written later, which is why the list below holds Level_Start once.
  engine::AppStorage::of(*world).preferences().setInt("PolicyPanel", 1);
  analytics.ReportEvent("Level_Start", "1");
  analytics.ReportEvent("Tutorial");
  analytics.ReportEvent("Interstitial", "a", "b");
  EXPECT_EQ(logged(), (std::vector<Event>{{"Level_Start", "1"}, {"Tutorial", ""}, {"Interstitial", "a"}}));
}

TEST_F(Analytics, ASecondReporterRemovesItselfAndTheFirstOutlivesTheScene) {
  start();
  // The game's own start has already made one reporter, so the object added below is the second.
  EXPECT_EQ(world->findObjectsOfType<game::EventAnalytics>().size(), 1u);
  game::EventAnalytics* first = game::EventAnalytics::inst(*world);
  ASSERT_NE(first, nullptr);
  world->createObject("Another").addComponent<game::EventAnalytics>();
  world->frame(Frame);
  EXPECT_EQ(game::EventAnalytics::inst(*world), first);
  // The whole object goes, not just its component.
  EXPECT_EQ(world->find("Another"), nullptr);
  press("FirstScreen/ConsentPanel/Box/Accept");
  run(1.5);
  ASSERT_EQ(world->sceneName(), "Menu2");
  // The same pointer after the change to Menu2 shows that the first reporter was carried over and
  // not made anew.
  EXPECT_EQ(game::EventAnalytics::inst(*world), first);
}

TEST_F(Analytics, EachReportPointAsAPlayerWalksTheCampaign) {
  start();
  run(1);
  EXPECT_FALSE(std::filesystem::exists(logFile())) << "the consent screen reported";
  press("FirstScreen/ConsentPanel/Box/Accept");
  run(1.2);
  ASSERT_EQ(world->sceneName(), "Menu2");
  run(1.5);
  EXPECT_EQ(logged(), (std::vector<Event>{{"First_Time_Event", "Splash_Screen"}, {"First_Time_Event", "MainMenu_Screen"}}));
  std::filesystem::remove(logFile());

  game::CharacterData& look = *game::GameManager::Instance(*world)->GameData().player1CharacterData;
  look.headwear = "Helmet3";  // a bare-handed walker loses to the computer
  look.Load();
  press("Menus/MainMenu/GameModes/Content/Chapter1");
  run(1.5);
  const std::string page = "Menus/LevelSelection/Container/Pages/Page1/Buttons/";
  press(page + "LevelButton1");
  run(2);
  engine::Input::of(*world).touchDown(1, {1000, 400});
  ASSERT_TRUE(untilTheMatchEnds(150)) << "the first level did not end";
  engine::Input::of(*world).touchUp(1, {1000, 400});
  run(1);
  ASSERT_TRUE(shows("MatchScreen/VictoryPanel"));
  press("MatchScreen/VictoryPanel/Box/Next");  // the second level, lost standing still
  run(2);
  ASSERT_TRUE(untilTheMatchEnds(150)) << "the second level did not end";
  run(1.2);  // past the screen's second of blocked touches, even for an end in the last frame looked at
  ASSERT_TRUE(shows("MatchScreen/LosePanel"));
  press("MatchScreen/LosePanel/Box/Replay");
  run(2);
  press("MatchScreen/MatchPanel/PauseButton");
  run(0.5);
  press("MatchScreen/PausePanel/Box/Home");
  run(3.5);  // the fade, then the main menu's parts slide in
  // Back from the menus the match state is switched on again by the fade.
  ASSERT_TRUE(shows("Menus/MainMenu"));
  press("Menus/MainMenu/GameModes/Content/Chapter1");
  run(1.5);
  press(page + "LevelButton1");
  run(2);
  EXPECT_EQ(logged(), (std::vector<Event>{{"ChaptersSelection", "1"},
                                          {"First_Time_Event", "LevelSelection_Screen"},
                                          {"First_Time_Event", "MatchPanel_Screen"},
                                          {"Level_Start", "1"},
                                          {"Level_Wins", "0"},
                                          {"Level_Start", "2"},
                                          {"Level_Lose", "2"},
                                          {"Level_Start", "2"},
                                          {"ChaptersSelection", "1"},
                                          {"Level_Start", "1"}}));
  // The report lines the win up with the starts of the same level.
  const game::EventSummary summary = game::summarizeEventLog(data);
  ASSERT_EQ(summary.levels.size(), 2u);
  EXPECT_EQ(summary.levels.at(1).started, 2);
  EXPECT_EQ(summary.levels.at(1).won, 1);
  EXPECT_EQ(summary.levels.at(2).lost, 1);
}

TEST_F(Analytics, OpeningTheTutorialReportsIt) {
  start();
  run(1);
  press("FirstScreen/ConsentPanel/Box/Accept");
  // Covers the splash and the slide-in of the main menu, the 1.2 s and 1.5 s that the campaign
  // walk above waits in two steps.
  run(2.7);
  press("Menus/MainMenu/GameModes/Content/Chapter1");
  run(1.5);
  // Drops the events of the way here, so that the list below holds just what the tutorial button
  // reports.
  std::filesystem::remove(logFile());
  press("Menus/LevelSelection/TutorialButton");
  run(1);
  ASSERT_EQ(world->sceneName(), "TutorialScene");
  EXPECT_EQ(logged(), (std::vector<Event>{{"Tutorial", ""}}));
}

TEST_F(Analytics, OnlyTheDefeatPanelsCoinBarsReportALossOfTheLevelPlayed) {
  bareReporter();
  engine::AppStorage::of(*world).preferences().setInt("PolicyPanel", 1);
  // The level number counts from 0 and the report from 1, so 4 is logged as "5".
  game::LevelSelectionPanel::shared(*world).levelNumber = 4;
  // Both objects carry the same component and differ in name alone, so the single loss expected
  // below depends on the object's name.
  world->createObject("VictoryPanel").addComponent<game::CoinBarPos>();
  world->createObject("LosePanel").addComponent<game::CoinBarPos>();
  world->frame(Frame);
  EXPECT_EQ(logged(), (std::vector<Event>{{"Level_Lose", "5"}}));
}

TEST_F(Analytics, TheLogIsSetAsideBeforeItPassesItsLimit) {
  const std::filesystem::path file = data / "events.log";
  const std::string line(99, 'x');  // 100 bytes with its line break
  // Ten lines of 100 bytes fill the log to exactly 1000. Reaching the limit is allowed, so nothing
  // is set aside yet.
  for (int i = 0; i < 10; ++i) game::appendEventLine(file, line, 1000);
  EXPECT_EQ(std::filesystem::file_size(file), 1000u);
  EXPECT_FALSE(std::filesystem::exists(data / "events.log.1"));
  // These 4 bytes would make 1004, so the full log is moved to events.log.1 first and the new line
  // opens an empty one.
  game::appendEventLine(file, "new", 1000);
  EXPECT_EQ(std::filesystem::file_size(data / "events.log.1"), 1000u);
  EXPECT_EQ(engine::readWholeFile(file), "new\n");
  // Nine lines bring the log to 4 + 900 = 904 bytes. The tenth would make 1004, so the 904-byte
  // log replaces the older 1000-byte one.
  for (int i = 0; i < 10; ++i) game::appendEventLine(file, line, 1000);
  EXPECT_EQ(std::filesystem::file_size(data / "events.log.1"), 904u) << "one old file, the newer one kept";
}

TEST_F(Analytics, AFailedWriteIsLoggedOnceAndNeverThrows) {
  game::EventAnalytics& analytics = bareReporter();
  engine::AppStorage::of(*world).preferences().setInt("PolicyPanel", 1);
  // A folder cannot be opened as a file for writing, so the write fails whatever the user's
  // permissions are.
  std::filesystem::create_directories(logFile());  // a folder where the log should be
  // Capturing must begin before the first failed report, since the message comes just once.
  engine::LogCapture log;
  EXPECT_NO_THROW(analytics.ReportEvent("Level_Start", "1"));
  EXPECT_NO_THROW(analytics.ReportEvent("Level_Start", "2"));
  int reported = 0;
  // Each matching line adds 1, so two failed reports must still give a sum of 1.
  for (const std::string& line : log.lines()) reported += line.find("events are not logged") != std::string::npos;
  EXPECT_EQ(reported, 1);
}

TEST(EventReport, SumsUpTheLogAndSkipsMalformedLines) {
  std::istringstream old(R"({"time":"t","name":"Level_Start","parameters":["1"]}
{"time":"t","name":"Level_Lose","parameters":["1"]}
)");
  std::istringstream current(R"({"time":"t","name":"Level_Start","parameters":["1"]}
not json
{"time":"t","name":"Level_Wins","parameters":["0"]}
{"time":"t","name":"Level_Start","parameters":["x"]}
{"time":"t","name":"First_Time_Event","parameters":["Splash_Screen"]}
{"time":"t","name":"Level_Start","parameters":["2"]}
)");
  game::EventSummary summary;
  game::addEventLines(old, "events.log.1", summary);
  game::addEventLines(current, "events.log", summary);
  EXPECT_EQ(game::formatEventSummary(summary),
            "Events\n"
            "  First_Time_Event: 1\n"
            "  Level_Lose: 1\n"
            "  Level_Start: 3\n"
            "  Level_Wins: 1\n"
            "Levels (started, won, lost, win rate)\n"
            "  level 1: 2, 1, 1, 50%\n"
            "  level 2: 1, 0, 0, -\n"
            "skipped events.log:2: not valid JSON\n"
            "skipped events.log:4: Level_Start without a level number\n");
}

}  // namespace
