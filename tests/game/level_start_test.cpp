// The level shortcut: what `--level` accepts, which arena and background
// a campaign level starts in, its fight's continue after a defeat, and the
// volume switches as stored.

#include "engine/audio/audio.h"
#include "engine/audio/mixer_group.h"
#include "engine/platform/app_storage.h"
#include "game/core/arena.h"
#include "game/core/level_start.h"
#include "game/core/match_controller.h"
#include "game/ui/chang_game_play_bg.h"
#include "game/ui/level_selection_panel.h"
#include "tests/game/level_scene.h"

namespace {

// Turns level texts into choices and starts levels from them in the level scene.
// LevelChoice::parse fills the choice, a test may then put a background on it, and StartLevel acts
// on it, returning an empty string on success and the reason otherwise. The parse does not know
// how long a list is: "boss:17" passes it and is turned down by StartLevel.
TEST(LevelChoiceText, ModeAndNumberFromOne) {
  struct Case {
    const char* text;
    bool ok;
    game::GameMode mode;
    int number;
  };
  const Case cases[] = {
      {"classic:3", true, game::GameMode::Classic, 3}, {"Midboss:16", true, game::GameMode::Midboss, 16},
      {"BOSS:1", true, game::GameMode::Boss, 1},       {"classic:0", false, {}, 0},
      {"classic:", false, {}, 0},                      {"classic:3x", false, {}, 0},
      {"versus:1", false, {}, 0},                      {"classic", false, {}, 0},
      {"classic:-2", false, {}, 0},                    {"classic:99999", false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    game::LevelChoice choice;
    ASSERT_EQ(game::LevelChoice::parse(c.text, choice), c.ok);
    // After a refused text the choice is not looked at; the mode and number in those rows only
    // fill the table.
    if (!c.ok) continue;
    EXPECT_EQ(choice.mode, c.mode);
    EXPECT_EQ(choice.number, c.number);
  }
}

class LevelShortcut : public testing_support::LevelScene {};

// Eight levels to an arena, the chapter's background, unless one is asked for.
TEST_F(LevelShortcut, ALevelStartsInItsArenaOnItsChaptersBackground) {
  struct Case {
    const char* level;
    std::optional<int> background;
    const char* arena;
    int expectedBackground;
  };
  // The arena is the zero-based number divided by eight: classic:24 gives 23 / 8 = 2, the third
  // arena. Classic takes backgrounds 0 to 2 and Midboss 3 and 4, eight levels each, while boss:16
  // is in the second arena but still on background 5.
  const Case cases[] = {
      {"classic:3", {}, "RuinsArena", 0},  {"classic:9", {}, "DojoArena", 1},   {"classic:24", {}, "BridgeArena", 2},
      {"midboss:1", {}, "RuinsArena", 3},  {"midboss:12", {}, "DojoArena", 4},  {"boss:16", {}, "DojoArena", 5},
      {"classic:3", 4, "RuinsArena", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    game::LevelChoice choice;
    ASSERT_TRUE(game::LevelChoice::parse(c.level, choice));
    choice.background = c.background;
    ASSERT_EQ(game::StartLevel(*world, choice), "");
    // The rows share one world, and a second is enough for the new level to have replaced the
    // previous row's arena.
    run(1);
    auto* arena = world->findObjectOfType<game::Arena>();
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->gameObject().name(), c.arena);
    EXPECT_EQ(game::ChangGamePlayBG::selBg(*world), c.expectedBackground);
    EXPECT_EQ(game::LevelSelectionPanel::shared(*world).levelNumber, choice.number - 1);
  }
}

TEST_F(LevelShortcut, WhatCannotStartIsSaid) {
  game::LevelChoice choice;
  ASSERT_TRUE(game::LevelChoice::parse("boss:17", choice));
  EXPECT_EQ(game::StartLevel(*world, choice), "no level 17 in that mode (it has 16)");
  // A level that exists leaves the background as the only reason to refuse.
  ASSERT_TRUE(game::LevelChoice::parse("boss:1", choice));
  choice.background = 6;
  EXPECT_EQ(game::StartLevel(*world, choice), "no background 6 (0 to 5)");
  // Time for a load to finish, had either refused choice begun one.
  run(1);
  EXPECT_EQ(world->findObjectOfType<game::Arena>(), nullptr);
}

TEST_F(LevelShortcut, AContinueAfterADefeatHandsTheTouchControlsBack) {
  game::LevelChoice choice;
  ASSERT_TRUE(game::LevelChoice::parse("classic:1", choice));
  ASSERT_EQ(game::StartLevel(*world, choice), "");
  run(1);
  engine::GameObject* controls = world->find("Controls")->find("SinglePlayerControls");
  ASSERT_NE(controls, nullptr);
  ASSERT_TRUE(controls->activeSelf());
  game::MatchController& match = *game::MatchController::instance(*world);
  match.OnRightCharacterWon();
  ASSERT_FALSE(controls->activeSelf()) << "a lost match leaves the controls on";
  match.startMatchrevive();
  EXPECT_TRUE(controls->activeSelf());
}

TEST_F(LevelShortcut, TheStoredVolumeSwitchesHoldFromTheStart) {
  engine::Preferences& prefs = engine::AppStorage::of(*world).preferences();
  prefs.setInt("Music", 0);
  prefs.setInt("Sound", 1);
  open();
  engine::Audio& audio = engine::Audio::of(*world);
  EXPECT_EQ(audio.groupGain(&assets.load<engine::MixerGroup>("audio/music.json")), 0.0f);
  EXPECT_EQ(audio.groupGain(&assets.load<engine::MixerGroup>("audio/sound.json")), 1.0f);
}

}  // namespace
