// The play button: the arena by how many levels of the list were won, the
// picked level for a replaying button, and at the end of a list the first
// level of the next one on its background; nothing after the last boss level.

#include "engine/draw/sprite.h"
#include "engine/log/log.h"
#include "game/ui/chang_game_play_bg.h"
#include "game/ui/level_selection_panel.h"
#include "tests/game/campaign_scene.h"

namespace {

using game::GameMode;

class Play : public testing_support::CampaignScene {
protected:
  // Only the mode and the replay flag are set here. The level to play is kept per world, not per
  // button, so each test sets it before the click.
  game::PlayButton& button(GameMode mode, bool replay) {
    engine::GameObject& object = world->createObject("Play");
    object.addComponent<engine::Button>();
    auto& play = object.addComponent<game::PlayButton>();
    play.gameMode = mode;
    play.replayCheck = replay;
    return play;
  }
  // Reports wins for levels 0 to count - 1 of one list. It starts from level 0 on every call, so a
  // test that adds wins in stages keeps its own counter.
  void wonLevels(GameMode mode, int count) {
    for (int i = 0; i < count; ++i) manager().OnPlayerWon({&campaignLevel(mode, i), 1});
  }
  const game::ArenaSettings* arena() { return loader->selectedArenaSettings.get(); }
};

// A levelsNo equal to the length of the list is what triggers the step. Classic at 24 goes to
// Midboss level 0 on background 3, and Midboss at 16 goes to Boss level 0 on background 5.
TEST_F(Play, TheNextListBeginsOnItsOwnBackground) {
  struct Case {
    GameMode from;
    int levelsNo;
    GameMode to;
    int background;
  };
  for (const Case& c : {Case{GameMode::Classic, 24, GameMode::Midboss, 3}, Case{GameMode::Midboss, 16, GameMode::Boss, 5}}) {
    SCOPED_TRACE(c.background);
    game::PlayButton& play = button(c.from, false);
    // The index counts from zero: 23 is the last Classic level, so 24 is one past the end.
    game::PlayButton::levelsNo(*world) = c.levelsNo;
    // Starting from another screen makes the later check for "Match" prove that the click itself
    // changed the screen.
    game::MenuController::Instance(*world).Transition("Victory");
    play.OnClick();
    EXPECT_EQ(play.gameMode, c.to);
    EXPECT_EQ(game::PlayButton::levelsNo(*world), 0);
    EXPECT_EQ(selector->SelectedGameMode, c.to);
    EXPECT_EQ(game::ChangGamePlayBG::selBg(*world), c.background);
    game::ChangGamePlayBG* backdrop = game::ChangGamePlayBG::inst(*world);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getComponent<engine::Sprite>()->picture, backdrop->bgImg[c.background]);
    EXPECT_EQ(screen(), "Match");
    EXPECT_EQ(playedAfterFade(), &campaignLevel(c.to, 0));
  }
}

// Both halves sit on the last valid index, one short of a step. The replaying button takes 23 from
// the selection panel, and the other takes 15 from levelsNo; each plays that level and keeps its
// mode.
TEST_F(Play, WithinAListOrReplayingThereIsNoStep) {
  game::LevelSelectionPanel::shared(*world).levelNumber = 23;
  game::PlayButton& replay = button(GameMode::Classic, true);
  replay.OnClick();
  EXPECT_EQ(replay.gameMode, GameMode::Classic);
  EXPECT_EQ(playedAfterFade(), &campaignLevel(GameMode::Classic, 23));

  game::PlayButton& next = button(GameMode::Midboss, false);
  game::PlayButton::levelsNo(*world) = 15;
  next.OnClick();
  EXPECT_EQ(next.gameMode, GameMode::Midboss);
  EXPECT_EQ(playedAfterFade(), &campaignLevel(GameMode::Midboss, 15));
}

// Boss has no list after it, so index 16, one past its last level, is logged and the click leaves
// mode, screen and loader as they were.
TEST_F(Play, AfterTheLastBossLevelNothingIsLoaded) {
  game::PlayButton& play = button(GameMode::Boss, false);
  game::PlayButton::levelsNo(*world) = 16;
  game::MenuController::Instance(*world).Transition("Victory");
  engine::LogCapture log;
  play.OnClick();
  EXPECT_TRUE(log.contains("no level 16 in the Boss list"));
  EXPECT_EQ(play.gameMode, GameMode::Boss);
  EXPECT_EQ(screen(), "Victory");
  EXPECT_EQ(playedAfterFade(), nullptr);
}

// The arena index is the number of wins divided by eight, rounded down and held to the last arena:
// 7 gives 0, 8 gives 1, and 24 would give 3 but stays at 2, as there are three arenas.
TEST_F(Play, TheArenaFollowsTheLevelsWonEightAnArena) {
  const auto& arenas = settings().arenaSettings;
  ASSERT_EQ(arenas.size(), 3u);
  struct Case {
    int won;
    size_t arena;
  };
  // Kept across the cases because the manager keeps its wins: the case of 8 adds only level 7 to
  // the seven already won.
  int wonSoFar = 0;
  for (const Case& c : {Case{0, 0}, Case{7, 0}, Case{8, 1}, Case{24, 2}}) {
    SCOPED_TRACE(c.won);
    for (; wonSoFar < c.won; ++wonSoFar) manager().OnPlayerWon({&campaignLevel(GameMode::Classic, wonSoFar), 1});
    // The level to play stays at 2 in every case, so a change of arena can only come from the
    // wins.
    game::PlayButton::levelsNo(*world) = 2;
    button(GameMode::Classic, false).OnClick();
    EXPECT_EQ(arena(), arenas[c.arena].get());
  }
  wonLevels(GameMode::Boss, 16);
  game::PlayButton::levelsNo(*world) = 0;
  button(GameMode::Boss, false).OnClick();
  EXPECT_EQ(arena(), arenas.back().get()) << "more won than arenas hold: the last";
}

}  // namespace
