#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/log/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/json_text.h"
#include "engine/storage/preferences.h"
#include "tests/engine/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line endings as given, so later comparisons are byte for byte. ASSERT_TRUE
// requires a void function, and on failure it returns from this helper, not from the calling test.
void writeText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  ASSERT_TRUE(out.good()) << path;
}

// A file that cannot be opened reads as an empty string, so the result alone does not tell a
// missing file from an empty one.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Unlike operator/, += adds no separator: "prefs.json" with ".tmp" becomes "prefs.json.tmp", a
// sibling of the file. The path is taken by value, so the caller's stays unchanged.
fs::path withSuffix(fs::path path, const std::string& suffix) {
  path += suffix;
  return path;
}

// Both texts must stand in the same log line; two separate messages holding one each do not count.
bool lineHasBoth(const engine::LogCapture& log, const std::string& a, const std::string& b) {
  return std::any_of(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
    return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
  });
}

// Each test gets its own empty directory, removed afterwards.
class StorageTest : public ::testing::Test {
protected:
  void SetUp() override { engine::log::setStderr(false); }  // the broken-file cases log errors on purpose
  void TearDown() override { engine::log::setStderr(true); }

  testing_support::TempFolder folder_{"engine-storage-test-"};
  // Refers into folder_, so folder_ has to be declared first: members are initialised in order of
  // declaration.
  const fs::path& dir_ = folder_.path();
};

using PreferencesTest = StorageTest;
using AtomicFileTest = StorageTest;

// The inner scope ends the first object before the file is read again. INT_MIN and INT_MAX check
// that the limits of int are themselves accepted, and "gone" that a key deleted before the save
// does not reach the file. An absent key reads as 0, so hasKey is what separates it from a stored
// 0.
TEST_F(PreferencesTest, RoundTripThroughSecondObject) {
  const fs::path file = dir_ / "prefs.json";
  {
    engine::Preferences prefs(file);
    prefs.setInt("volume", 7);
    prefs.setInt("best_time", -1234);
    prefs.setInt("lowest", INT_MIN);
    prefs.setInt("highest", INT_MAX);
    prefs.setInt("gone", 5);
    prefs.deleteKey("gone");
    prefs.save();
  }

  engine::Preferences reread(file);
  EXPECT_EQ(reread.getInt("volume"), 7);
  EXPECT_EQ(reread.getInt("best_time"), -1234);
  EXPECT_EQ(reread.getInt("lowest"), INT_MIN);
  EXPECT_EQ(reread.getInt("highest"), INT_MAX);
  EXPECT_FALSE(reread.hasKey("gone"));
  EXPECT_EQ(reread.getInt("gone"), 0);
  EXPECT_FALSE(reread.hasKey("never_set"));
  EXPECT_EQ(reread.getInt("never_set"), 0);
  EXPECT_FALSE(reread.hasUnsavedChanges());

  reread.deleteAll();
  reread.save();
  engine::Preferences emptied(file);
  EXPECT_FALSE(emptied.hasKey("volume"));
  EXPECT_EQ(emptied.getInt("volume"), 0);
}

// A save without changes does not even create the file. Later the marker is put on disk behind the
// object's back: setting the value already held and deleting an absent key must leave the object
// unchanged, or the save would write volume 3 over the 99.
TEST_F(PreferencesTest, SaveWritesNothingWhenNothingChanged) {
  const fs::path file = dir_ / "prefs.json";
  engine::Preferences prefs(file);
  prefs.save();
  EXPECT_FALSE(fs::exists(file));

  prefs.setInt("volume", 3);
  EXPECT_TRUE(prefs.hasUnsavedChanges());
  prefs.save();
  EXPECT_FALSE(prefs.hasUnsavedChanges());

  // Anything written now would replace this marker.
  const std::string marker = R"({"volume": 99})";
  writeText(file, marker);
  prefs.save();
  prefs.setInt("volume", 3);  // same value
  prefs.deleteKey("missing");
  prefs.save();
  EXPECT_FALSE(prefs.hasUnsavedChanges());
  EXPECT_EQ(readText(file), marker);
}

// With a regular file in the place of the parent directory, the save cannot succeed. The change
// must stay marked as unsaved, since a save with no pending changes writes nothing and the retry
// would be lost without notice.
TEST_F(PreferencesTest, FailedSaveKeepsChangesAndRetries) {
  const fs::path blocker = dir_ / "blocker";
  writeText(blocker, "a regular file where the directory should be");
  const fs::path file = blocker / "prefs.json";

  engine::Preferences prefs(file);
  prefs.setInt("volume", 8);
  try {
    prefs.save();
    ADD_FAILURE() << "a save into a missing folder did not fail";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
  EXPECT_TRUE(prefs.hasUnsavedChanges());

  // With the obstacle gone, the same object saves without the value being set again, and creates
  // the missing directory itself.
  fs::remove(blocker);
  prefs.save();
  EXPECT_FALSE(prefs.hasUnsavedChanges());
  EXPECT_EQ(engine::Preferences(file).getInt("volume"), 8);
}

// A stale ".tmp" is neither read in place of the real file nor taken as a sign that the real file
// is damaged. The next save gets past it and leaves no temporary behind.
TEST_F(PreferencesTest, LeftoverTemporaryFileNeverLosesPreviousValues) {
  const fs::path file = dir_ / "prefs.json";
  const fs::path temp = withSuffix(file, ".tmp");
  writeText(file, R"({"volume": 4, "wins": 2})");
  writeText(temp, "{\"volume\": 9, \"wi");  // a write cut short

  engine::Preferences prefs(file);
  EXPECT_EQ(prefs.getInt("volume"), 4);
  EXPECT_EQ(prefs.getInt("wins"), 2);
  EXPECT_FALSE(fs::exists(withSuffix(file, ".broken-1")));

  prefs.setInt("volume", 5);
  prefs.save();
  EXPECT_FALSE(fs::exists(temp));
  engine::Preferences reread(file);
  EXPECT_EQ(reread.getInt("volume"), 5);
  EXPECT_EQ(reread.getInt("wins"), 2);
}

// Shared by two suites: in the broken-file cases contents is the whole file, in the bad-value
// cases it is just the JSON text placed after "volume".
struct BrokenFileCase {
  const char* name;
  const char* contents;
  const char* reason;  // what the log should say is wrong
};
void PrintTo(const BrokenFileCase& c, std::ostream* out) { *out << c.name; }

class PreferencesBrokenFileTest : public StorageTest,
                                  public ::testing::WithParamInterface<BrokenFileCase> {};

// A file that is unusable as a whole is renamed while loading, before any save, and the object
// starts out empty.
TEST_P(PreferencesBrokenFileTest, IsMovedAsideIntactAndReported) {
  const BrokenFileCase& c = GetParam();
  const fs::path file = dir_ / "prefs.json";
  const fs::path aside = withSuffix(file, ".broken-1");
  writeText(file, c.contents);

  // The capture has to exist before the Preferences object, because the fault is reported during
  // construction.
  engine::LogCapture log;
  engine::Preferences prefs(file);

  EXPECT_FALSE(prefs.hasKey("volume"));
  EXPECT_EQ(prefs.getInt("volume"), 0);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(readText(aside), c.contents);
  EXPECT_TRUE(lineHasBoth(log, file.string(), c.reason)) << "log did not name the file and the fault";
  EXPECT_TRUE(log.contains(aside.string())) << "log did not say where the file went";

  // Starting over must not touch the moved copy.
  prefs.setInt("volume", 1);
  prefs.save();
  EXPECT_EQ(engine::Preferences(file).getInt("volume"), 1);
  EXPECT_EQ(readText(aside), c.contents);
}

INSTANTIATE_TEST_SUITE_P(
    Preferences, PreferencesBrokenFileTest,
    ::testing::Values(BrokenFileCase{"NotJson", "volume = 3", "not valid JSON"},
                      BrokenFileCase{"Empty", "", "not valid JSON"},
                      BrokenFileCase{"Truncated", R"({"volume": 3)", "not valid JSON"},
                      BrokenFileCase{"Array", "[1, 2]", "not a JSON object"}),
    [](const auto& tested) { return std::string(tested.param.name); });

class PreferencesBadValueTest : public StorageTest, public ::testing::WithParamInterface<BrokenFileCase> {};

// One bad value does not condemn the file: the other keys load and the file stays where it is. The
// first save must copy the original to ".broken-1" before replacing it, because the new contents
// no longer hold the rejected value. The second save must not make another copy, as the file is by
// then the program's own output.
TEST_P(PreferencesBadValueTest, IsSkippedTheRestKeptAndTheOriginalKeptAsideOnceBeforeTheSave) {
  const BrokenFileCase& c = GetParam();
  const fs::path file = dir_ / "prefs.json";
  const fs::path aside = withSuffix(file, ".broken-1");
  const std::string original = std::string(R"({"coins": 250, "volume": )") + c.contents + R"(, "wins": 2})";
  writeText(file, original);

  engine::LogCapture log;
  engine::Preferences prefs(file);
  EXPECT_FALSE(prefs.hasKey("volume"));
  EXPECT_EQ(prefs.getInt("coins"), 250);
  EXPECT_EQ(prefs.getInt("wins"), 2);
  EXPECT_TRUE(lineHasBoth(log, "\"volume\"", c.reason)) << "log did not name the key and the fault";
  EXPECT_TRUE(lineHasBoth(log, file.string(), "volume"));
  EXPECT_EQ(readText(file), original) << "nothing is moved until a save would replace it";

  prefs.setInt("coins", 300);
  prefs.save();
  EXPECT_EQ(readText(aside), original);
  prefs.setInt("coins", 350);
  prefs.save();
  EXPECT_FALSE(fs::exists(withSuffix(file, ".broken-2"))) << "the original is kept once";

  engine::Preferences reread(file);
  EXPECT_EQ(reread.getInt("coins"), 350);
  EXPECT_EQ(reread.getInt("wins"), 2);
  EXPECT_FALSE(reread.hasKey("volume"));
}

INSTANTIATE_TEST_SUITE_P(
    Preferences, PreferencesBadValueTest,
    ::testing::Values(BrokenFileCase{"Text", R"("loud")", "not an integer"},
                      BrokenFileCase{"Fraction", "0.5", "not an integer"},
                      BrokenFileCase{"Null", "null", "not an integer"},
                      BrokenFileCase{"List", "[3]", "not an integer"},
                      BrokenFileCase{"BeyondADouble", "1e999", "not an integer"},
                      BrokenFileCase{"TooLarge", "3000000000", "out of range"},
                      BrokenFileCase{"TooSmall", "-3000000000", "out of range"},
                      BrokenFileCase{"TooLargeForAnySignedType", "18446744073709551615", "out of range"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PreferencesTest, ManyBadValuesMakeOneLinePerKindWithTheirCount) {
  constexpr int Bad = 3000;
  const fs::path file = dir_ / "prefs.json";
  std::string text = R"({"coins": 250)";
  for (int i = 0; i < Bad; ++i) text += ", \"huge" + std::to_string(i) + "\": 1e999, \"big" + std::to_string(i) + "\": 3000000000";
  writeText(file, text + "}");

  engine::LogCapture log;
  engine::Preferences prefs(file);
  EXPECT_EQ(prefs.getInt("coins"), 250);
  EXPECT_FALSE(prefs.hasKey("huge7") || prefs.hasKey("big7"));
  ASSERT_EQ(log.lines().size(), 2u);
  const std::string more = "(and " + std::to_string(Bad - 1) + " more like it)";
  EXPECT_TRUE(lineHasBoth(log, "not an integer", more));
  EXPECT_TRUE(lineHasBoth(log, "out of range", more));
}

// A name that fits but leaves no room for ".broken-N": setting the file aside
// fails for every user, root included.
fs::path nameWithNoRoomToSetAside(const fs::path& dir) { return dir / (std::string(245, 'p') + ".json"); }

struct UnmovableCase {
  const char* name;
  const char* contents;
  // True if the file parses and just one value is rejected, so "wins" still loads as 2; false if
  // nothing could be read and it falls back to 0.
  bool keepsTheRest;
};
void PrintTo(const UnmovableCase& c, std::ostream* out) { *out << c.name; }

class PreferencesNotSetAsideTest : public StorageTest, public ::testing::WithParamInterface<UnmovableCase> {};

TEST_P(PreferencesNotSetAsideTest, IsNeverSavedOver) {
  // The name has 245 + 5 = 250 characters. ".broken-1" would make it 259, over the usual limit of
  // 255 for one name, while ".tmp" gives 254 and still fits, so it is the setting aside that fails
  // and not the write.
  const fs::path file = nameWithNoRoomToSetAside(dir_);
  writeText(file, GetParam().contents);

  engine::LogCapture log;
  engine::Preferences prefs(file);
  EXPECT_EQ(prefs.getInt("wins"), GetParam().keepsTheRest ? 2 : 0);
  prefs.setInt("coins", 10);
  // The second attempt shows that a failed save does not drop the guard: the file is still
  // refused, its bytes are unchanged and the changes stay pending.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      prefs.save();
      ADD_FAILURE() << "saved over a file that was not set aside";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(readText(file), GetParam().contents);
    EXPECT_TRUE(prefs.hasUnsavedChanges());
  }
  EXPECT_EQ(prefs.getInt("coins"), 10) << "the preferences live on in memory";
  // The log text is checked just for the file that failed as a whole.
  if (!GetParam().keepsTheRest) {
    EXPECT_TRUE(log.contains("not written over")) << "the log says it stays in place";
  }
}

INSTANTIATE_TEST_SUITE_P(Preferences, PreferencesNotSetAsideTest,
                         ::testing::Values(UnmovableCase{"NotJson", "volume = 3", false},
                                           UnmovableCase{"OneBadValue", R"({"volume": "loud", "wins": 2})", true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The save needs the copy first and the new file second. If the copy fails, the save must throw
// with the original untouched and remember that the copy is still owed, so that the retry makes it
// before writing wins = 3.
TEST_F(PreferencesTest, CopyThatFailsIsTriedAgainAtTheNextSave) {
  const fs::path file = dir_ / "prefs.json";
  const std::string original = R"({"volume": "loud", "wins": 2})";
  writeText(file, original);
  // The copy is written through its own temporary; a folder there blocks it.
  const fs::path blocker = withSuffix(file, ".broken-1.tmp");
  // The inner folder makes the blocker non-empty, so a plain remove of the temporary's path cannot
  // clear it.
  fs::create_directories(blocker / "inside");

  engine::Preferences prefs(file);
  prefs.setInt("wins", 3);
  EXPECT_THROW(prefs.save(), std::runtime_error);
  EXPECT_EQ(readText(file), original);

  fs::remove_all(blocker);
  prefs.save();
  EXPECT_EQ(readText(withSuffix(file, ".broken-1")), original);
  EXPECT_EQ(engine::Preferences(file).getInt("wins"), 3);
}

// Moving and copying share one sequence of numbers, and each takes the next free one. "second"
// ends up under both 2 and 3, because the copy leaves the file there for the move that follows.
TEST_F(AtomicFileTest, SettingAsideNeverOverwritesAnEarlierCopy) {
  const fs::path file = dir_ / "prefs.json";
  writeText(file, "first");
  EXPECT_EQ(engine::moveAside(file), withSuffix(file, ".broken-1"));
  writeText(file, "second");
  EXPECT_EQ(engine::copyAside(file), withSuffix(file, ".broken-2"));
  EXPECT_EQ(readText(file), "second") << "a copy leaves the file in place";
  EXPECT_EQ(engine::moveAside(file), withSuffix(file, ".broken-3"));

  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(engine::copyAside(file), std::nullopt) << "no file, nothing to copy";
  EXPECT_EQ(readText(withSuffix(file, ".broken-1")), "first");
  EXPECT_EQ(readText(withSuffix(file, ".broken-2")), "second");
  EXPECT_EQ(readText(withSuffix(file, ".broken-3")), "second");
}

TEST_F(AtomicFileTest, WriteCreatesParentsAndReplacesByteForByte) {
  for (const engine::Durability durability : {engine::Durability::Synced, engine::Durability::Unsynced}) {
    const bool synced = durability == engine::Durability::Synced;
    SCOPED_TRACE(synced ? "synced" : "unsynced");
    const fs::path file = dir_ / (synced ? "synced" : "unsynced") / "b" / "save.bin";
    engine::writeFileAtomically(file, "old", durability);
    const std::string text("line\r\nnul\0end", 13);
    engine::writeFileAtomically(file, text, durability);

    EXPECT_EQ(engine::readWholeFile(file), text);
    EXPECT_FALSE(fs::exists(withSuffix(file, ".tmp")));
  }
}

// The two cases fail at different stages, before the temporary exists and after it is written. In
// both, the exception names the target, no ".tmp" remains, and whatever stood in the way is left
// intact.
TEST_F(AtomicFileTest, FailedWriteThrowsNamingPathAndLeavesNoTemporary) {
  struct Case {
    const char* name;
    fs::path target;
  };
  // The parent cannot be created; or the temporary is written but cannot replace a directory.
  writeText(dir_ / "blocker", "keep");
  fs::create_directories(dir_ / "occupied" / "inside");
  const Case cases[] = {{"ParentIsRegularFile", dir_ / "blocker" / "prefs.json"},
                        {"TargetIsDirectory", dir_ / "occupied"}};

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      engine::writeFileAtomically(c.target, "new");
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.target.string()), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(withSuffix(c.target, ".tmp")));
  }
  EXPECT_EQ(readText(dir_ / "blocker"), "keep");
  EXPECT_TRUE(fs::is_directory(dir_ / "occupied" / "inside"));
}

struct QuotingCase {
  const char* name;
  std::string text;
  std::string quoted;  // after the one pass
  bool isJson;         // whether that then parses
};
void PrintTo(const QuotingCase& c, std::ostream* out) { *out << c.name; }

class NumbersBeyondADouble : public ::testing::TestWithParam<QuotingCase> {};

// The pass quotes every such number at once, so the text is parsed only once
// however many there are.
TEST_P(NumbersBeyondADouble, AreQuotedInOnePassAndTheRestIsLeftByteForByte) {
  const QuotingCase& c = GetParam();
  const std::string quoted = engine::quoteNumbersBeyondDouble(c.text);
  EXPECT_EQ(quoted, c.quoted);
  EXPECT_EQ(nlohmann::json::accept(quoted), c.isJson);
}

const std::string tenToThe400 = "1" + std::string(400, '0');

INSTANTIATE_TEST_SUITE_P(
    Json, NumbersBeyondADouble,
    ::testing::Values(
        QuotingCase{"ManyAtOnce", R"({"a":1e999,"b":[1e999,-1E+400,2],"c":{"d":[[1e999]]}})",
                    R"({"a":"1e999","b":["1e999","-1E+400",2],"c":{"d":[["1e999"]]}})", true},
        QuotingCase{"AmongBlanks", "[ 1e999 ,\n\t1e999 ]", "[ \"1e999\" ,\n\t\"1e999\" ]", true},
        QuotingCase{"WholeNumberOf400Digits", "[" + tenToThe400 + "]", "[\"" + tenToThe400 + "\"]", true},
        QuotingCase{"InsideStringsLeftAlone", R"({"1e999":"1e999 \"1e999\" \\","b":1e999})",
                    R"({"1e999":"1e999 \"1e999\" \\","b":"1e999"})", true},
        QuotingCase{"WithinRangeLeftAlone", "[1e308,-1e308,1e-999,18446744073709551616,-0.5e2,0]",
                    "[1e308,-1e308,1e-999,18446744073709551616,-0.5e2,0]", true},
        QuotingCase{"AKeyStaysAnError", "{1e999:1}", "{1e999:1}", false},
        QuotingCase{"AMalformedNumberStaysAnError", "[01e999]", "[01e999]", false},
        QuotingCase{"ACutTextStaysAnError", R"({"a":1e999)", R"({"a":"1e999")", false},
        QuotingCase{"AnOpenStringStaysAnError", R"(["1e999)", R"(["1e999)", false}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A missing file is an ordinary result, nullopt, while a path that exists but cannot be read
// throws. Callers can thus start afresh in the first case without mistaking the second for it.
TEST_F(AtomicFileTest, ReadWholeFileTellsMissingFromUnreadable) {
  EXPECT_EQ(engine::readWholeFile(dir_ / "missing.json"), std::nullopt);
  try {
    engine::readWholeFile(dir_);
    ADD_FAILURE() << "reading a directory did not throw";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(dir_.string()), std::string::npos) << e.what();
  }
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
  // The old value is copied at once, because the pointer from getenv may become invalid when the
  // variable is changed. The name is kept as a bare pointer and must outlive the object.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  // A variable that did not exist before is removed again, not left behind as an empty one.
  ~ScopedEnv() { set(old_ ? old_->c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  // Null removes the variable, whereas "" sets it to an empty value; the data directory cases rely
  // on the difference. The final 1 makes setenv replace an existing value.
  void set(const char* value) {
    if (value) {
      setenv(name_, value, 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

constexpr const char* kDataDirVariable = "ENGINE_STORAGE_TEST_DATA_DIR";

// Empty is kept apart from Unset because both must lead to the same fallback, though getenv
// reports them differently.
enum class Env { Unset, Empty, Set };
enum class Source { Override, Environment, Sdl };

struct DataDirCase {
  const char* name;
  bool withOverride;
  Env environment;
  Source expected;
};
void PrintTo(const DataDirCase& c, std::ostream* out) { *out << c.name; }

class DataDirTest : public StorageTest, public ::testing::WithParamInterface<DataDirCase> {};

// Sets up all three candidate places below the test's folder, so the one chosen shows in which
// directory appears on disk.
TEST_P(DataDirTest, PrecedenceAndCreation) {
  const DataDirCase& c = GetParam();
#ifndef __linux__
  if (c.expected == Source::Sdl) GTEST_SKIP() << "only Linux lets the test point SDL into a temporary directory";
#endif
  const fs::path overrideDir = dir_ / "override" / "nested";
  const fs::path environmentDir = dir_ / "environment";
  // On Linux SDL builds its preference path from XDG_DATA_HOME, the organisation and the
  // application name.
  const fs::path sdlDir = dir_ / "xdg" / "TestOrg" / "TestApp";
  const std::string environmentValue = c.environment == Env::Set ? environmentDir.string() : "";
  // The temporary path lives until the end of this statement, long enough for setenv to copy the
  // text.
  ScopedEnv xdg("XDG_DATA_HOME", (dir_ / "xdg").c_str());
  ScopedEnv variable(kDataDirVariable, c.environment == Env::Unset ? nullptr : environmentValue.c_str());

  // An empty override string stands for no override.
  const fs::path got = engine::resolveDataDir(c.withOverride ? overrideDir.string() : std::string(),
                                              kDataDirVariable, "TestOrg", "TestApp");

  const fs::path expected = c.expected == Source::Override      ? overrideDir
                            : c.expected == Source::Environment ? environmentDir
                                                                : sdlDir;
  // The directory must exist before the comparison, as fs::equivalent can throw for a missing
  // path. It compares the directories themselves and not their spelling, so a trailing separator
  // makes no difference.
  ASSERT_TRUE(fs::is_directory(expected)) << got;
  EXPECT_TRUE(fs::equivalent(got, expected)) << got;
  // The candidates passed over must not be created as a side effect.
  for (const fs::path& other : {overrideDir, environmentDir, sdlDir}) {
    if (other != expected) {
      EXPECT_FALSE(fs::exists(other)) << other;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    DataDir, DataDirTest,
    ::testing::Values(DataDirCase{"OverrideBeatsEnvironment", true, Env::Set, Source::Override},
                      DataDirCase{"EnvironmentBeatsSdl", false, Env::Set, Source::Environment},
                      DataDirCase{"EmptyEnvironmentFallsBackToSdl", false, Env::Empty, Source::Sdl},
                      DataDirCase{"UnsetEnvironmentFallsBackToSdl", false, Env::Unset, Source::Sdl}),
    [](const auto& tested) { return std::string(tested.param.name); });

using DataDirFailureTest = StorageTest;

// The override is not empty and so decides the matter, which is why no variable name is needed. A
// failure here must throw and not fall through to another location.
TEST_F(DataDirFailureTest, UncreatableDirectoryThrowsNamingIt) {
  writeText(dir_ / "blocker", "");
  const fs::path wanted = dir_ / "blocker" / "data";
  try {
    engine::resolveDataDir(wanted.string(), nullptr, "TestOrg", "TestApp");
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(wanted.string()), std::string::npos) << e.what();
  }
}

}  // namespace
