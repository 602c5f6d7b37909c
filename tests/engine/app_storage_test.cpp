// The app's storage writes the preferences and the game's files on the same
// moments, and a failing write is reported once and tried again.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/app_storage.h"
#include "tests/engine/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class AppStorageTest : public ::testing::Test {
protected:
  void SetUp() override {
    storage = &engine::AppStorage::open(world, dir);
    storage->addWriter(this, "game.txt", [this] {
      // Counted before the throw, so writes holds attempts, failed ones included.
      ++writes;
      if (failure) throw std::runtime_error(failure);
    });
  }
  // The writer captures the fixture, so the storage leaves the world before the members the writer
  // touches are destroyed.
  void TearDown() override { world.services().remove<engine::AppStorage>(); }

  // Counts only the lines about game.txt, so errors about other files don't disturb the totals.
  int errorLines(const engine::LogCapture& log) const {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& line) {
      return line.starts_with("error: game.txt not saved");
    }));
  }

  testing_support::TempFolder folder{"engine-app-storage-test-"};
  // A reference into folder, which therefore has to be declared first.
  const fs::path& dir = folder.path();
  engine::World world;
  engine::AppStorage* storage = nullptr;
  int writes = 0;
  // Null lets the writer succeed; otherwise this is the text it throws.
  const char* failure = nullptr;
};

TEST_F(AppStorageTest, AFrameThatChangedAPreferenceWritesEverything) {
  world.frame(0.02);
  EXPECT_EQ(writes, 0) << "nothing changed";
  storage->preferences().setInt("Coins", 600);
  world.frame(0.02);
  EXPECT_EQ(writes, 1);
  EXPECT_TRUE(fs::exists(dir / "prefs.json"));
  world.frame(0.02);
  EXPECT_EQ(writes, 1) << "saved already";
}

TEST_F(AppStorageTest, BackgroundAndQuitWriteEverything) {
  world.applicationPause(true);
  EXPECT_EQ(writes, 1);
  world.applicationPause(false);
  EXPECT_EQ(writes, 1) << "coming back writes nothing";
  world.applicationQuit();
  EXPECT_EQ(writes, 2);
  storage->removeWriter(this);
  world.applicationQuit();
  EXPECT_EQ(writes, 2) << "a removed writer is not called";
}

TEST_F(AppStorageTest, EachSaveIsAnnouncedOnceItsFilesAreWritten) {
  int announced = 0;
  int writesAtAnnouncement = -1;
  bool prefsOnDisk = false;
  // The callback captures locals of this test by reference while the storage outlives them, hence
  // the unsubscribe at the end.
  storage->saved().subscribe(this, [&] {
    ++announced;
    writesAtAnnouncement = writes;
    prefsOnDisk = fs::exists(dir / "prefs.json");
  });
  world.frame(0.02);
  EXPECT_EQ(announced, 0) << "a frame that saved nothing";
  storage->preferences().setInt("Coins", 600);
  world.frame(0.02);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(writesAtAnnouncement, 1) << "the game's file was written before";
  EXPECT_TRUE(prefsOnDisk) << "the preferences were written before";
  // Going to the background saves even though no preference changed since the last frame.
  world.applicationPause(true);
  EXPECT_EQ(announced, 2);
  storage->saved().unsubscribe(this);
}

TEST_F(AppStorageTest, AFailureIsLoggedOnceAndRetriedUntilItClears) {
  engine::LogCapture log;
  failure = "disk full";
  storage->preferences().setInt("Coins", 1);
  // One change is enough for three attempts, because the failed write stays pending from frame to
  // frame. The text is the same each time, so it is logged once.
  world.runFrames(3, 0.02);
  EXPECT_EQ(writes, 3) << "every save moment tries again";
  EXPECT_EQ(errorLines(log), 1);
  EXPECT_TRUE(log.contains("disk full"));

  failure = "read-only folder";
  world.frame(0.02);
  EXPECT_EQ(errorLines(log), 2) << "a different failure is news";

  failure = nullptr;
  // Four attempts have failed by now. The first of these frames makes the fifth, which succeeds,
  // and the second finds nothing to save.
  world.runFrames(2, 0.02);
  EXPECT_EQ(writes, 5) << "written once it works, then left alone";
  EXPECT_TRUE(log.contains("game.txt saved again"));

  // The same text as the first failure, but the success in between makes it count as new.
  failure = "disk full";
  world.applicationPause(true);
  EXPECT_EQ(errorLines(log), 3) << "a failure that comes back is reported again";
}

TEST_F(AppStorageTest, APreferencesFailureDoesNotStopTheOtherFiles) {
  engine::LogCapture log;
  fs::remove_all(dir);
  {
    // With a plain file at the folder's path, prefs.json cannot be created. The inner scope closes
    // the stream before the storage tries.
    std::ofstream blocker(dir);  // a file where the folder should be
  }
  storage->preferences().setInt("Coins", 1);
  world.runFrames(2, 0.02);
  // The preferences stay unsaved, so both frames are save moments and the game's writer runs in
  // each.
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& line) { return line.starts_with("error: prefs.json not saved"); }),
            1);
  EXPECT_TRUE(storage->preferences().hasUnsavedChanges());
  fs::remove(dir);
}

TEST_F(AppStorageTest, PreferencesThatCannotBeReadAreLeftAloneAndNeverHoldUpTheOtherFiles) {
  world.services().remove<engine::AppStorage>();
  fs::create_directories(dir / "prefs.json" / "inside");  // there, but no file to read
  engine::LogCapture log;
  storage = &engine::AppStorage::open(world, dir);
  storage->addWriter(this, "game.txt", [this] { ++writes; });
  ASSERT_EQ(storage->unreadFiles().size(), 1u);
  EXPECT_EQ(storage->unreadFiles()[0].name, "prefs.json");
  EXPECT_EQ(storage->unreadFiles()[0].reason, "Is a directory");

  storage->preferences().setInt("Coins", 1);
  world.runFrames(3, 0.02);
  EXPECT_EQ(writes, 1) << "the change's save moment, and no retries every frame after it";
  EXPECT_EQ(storage->preferences().getInt("Coins"), 1) << "the run goes on in memory";
  EXPECT_TRUE(fs::is_directory(dir / "prefs.json" / "inside"));
  EXPECT_FALSE(log.contains("not saved"));
}

}  // namespace
