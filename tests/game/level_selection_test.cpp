// Level selection: browsing the arenas, picking a level from the current
// game-mode button's list, and a level button's press that picks its level
// and plays it on its chapter's background; each button shows its stars.

#include "engine/log/log.h"
#include "engine/ui/ui_image.h"
#include "game/ui/arena_selection_button.h"
#include "game/ui/chang_game_play_bg.h"
#include "game/ui/level_button.h"
#include "game/ui/level_selection_button.h"
#include "game/ui/level_selection_navigation_panel.h"
#include "game/ui/level_selection_panel.h"
#include "tests/game/campaign_scene.h"

namespace {

using game::GameMode;

// Works the arena selector, the arena strip and the chapter pages by presses and direct calls,
// then reads what was chosen and what was loaded. The choices meet in state shared by the world:
// the selector's arena index and the record behind picked(), which holds the level number and lock
// key. A level button's press goes on from there through the menu and the fade to the loader, so
// playedAfterFade() is the last thing a test asks, and it gives null when nothing was started.
class LevelSelection : public testing_support::CampaignScene {
protected:
  game::LevelSelectionPanel::Shared& picked() { return game::LevelSelectionPanel::shared(*world); }
};

TEST_F(LevelSelection, BrowsingStopsAtTheFirstAndTheLastArena) {
  const int last = static_cast<int>(settings().arenaSettings.size()) - 1;
  // With a single arena both ends would be the same index and the steps below would prove nothing.
  ASSERT_GT(last, 0);
  selector->LoadPreviousLevelSelectionPanel();
  EXPECT_EQ(selector->arenaIndex, 0);
  // This makes last + 2 steps, two more than reaching the end takes, so the index must hold at the
  // last arena.
  for (int i = 0; i <= last + 1; ++i) selector->LoadNextLevelSelectionPanel();
  EXPECT_EQ(selector->arenaIndex, last);
}

TEST_F(LevelSelection, TheArenaStripHasAButtonPerArenaAndBrowsesThem) {
  engine::GameObject& object = world->createObject("Arenas");
  // The strip stays off while its template, container and buttons are assigned, so that it finds
  // them all when it is enabled.
  object.setActive(false);
  auto& strip = object.addComponent<game::LevelSelectionNavigationPanel>();
  strip.arenaSelectionButton = &assets.load<engine::Template>("templates/ui/arena-button.json");
  strip.arenaSelectionButtonContainer = &world->createObject("Strip", &object);
  strip.nextPanelButton = &world->createObject("Next", &object).addComponent<engine::Button>();
  strip.previousPanelButton = &world->createObject("Previous", &object).addComponent<engine::Button>();
  object.setActive(true);
  world->frame(Frame);

  const auto& arenas = settings().arenaSettings;
  engine::GameObject& buttons = *strip.arenaSelectionButtonContainer;
  ASSERT_EQ(buttons.childCount(), arenas.size());
  for (size_t i = 0; i < arenas.size(); ++i) {
    EXPECT_EQ(buttons.child(i)->getComponent<game::ArenaSelectionButton>()->ArenaIndex, static_cast<int>(i));
    EXPECT_EQ(buttons.child(i)->find("Icon")->getComponent<engine::UiImage>()->picture, arenas[i]->selectionButton);
  }
  press(*buttons.child(2));
  EXPECT_EQ(selector->arenaIndex, 2);
  press(strip.previousPanelButton->gameObject());
  EXPECT_EQ(selector->arenaIndex, 1);
  press(strip.nextPanelButton->gameObject());
  // From arena 1 two steps forward would give 3; the expected 2 is the last index, so this check
  // relies on the settings listing three arenas.
  press(strip.nextPanelButton->gameObject());
  EXPECT_EQ(selector->arenaIndex, 2);
}

// Going back to a page makes its list the current one again.
TEST_F(LevelSelection, ALevelIsPickedFromTheListOfThePageShownLast) {
  engine::GameObject& classic = page(1);
  engine::GameObject& boss = page(6);
  // The boss page was shown last, so its list is the current one. With both pages off, switching
  // on the classic page alone has to bring the Classic list back.
  classic.setActive(false);
  boss.setActive(false);
  classic.setActive(true);
  ASSERT_EQ(game::LevelSelectionButton::instance(*world)->gameMode, GameMode::Classic);
  EXPECT_EQ(selector->SelectedGameMode, GameMode::Classic);

  // popbtn counts from zero within the current list, and hands the level to the LevelButton on the
  // same page as well as recording its number.
  classic.getComponent<game::LevelSelectionPanel>()->popbtn(5);
  EXPECT_EQ(picked().levelNumber, 5);
  EXPECT_EQ(classic.getComponent<game::LevelButton>()->Level.get(), &campaignLevel(GameMode::Classic, 5));

  for (int i = 0; i < 8; ++i) manager().OnPlayerWon({&campaignLevel(GameMode::Classic, i), 1});
  classic.getComponent<game::LevelButton>()->OnClick();
  EXPECT_EQ(playedAfterFade(), &campaignLevel(GameMode::Classic, 5));
  EXPECT_EQ(loader->selectedArenaSettings.get(), settings().arenaSettings.front().get()) << "always the first arena";
}

TEST_F(LevelSelection, ABadIndexPicksNothing) {
  engine::GameObject& boss = page(6);
  auto* panel = boss.getComponent<game::LevelSelectionPanel>();
  // A good pick first gives the bad ones a known value to disturb.
  panel->popbtn(3);
  engine::LogCapture log;
  // The Boss list has 16 levels, so 16 is one past its end and -1 one before its start.
  panel->popbtn(16);
  panel->popbtn(-1);
  EXPECT_TRUE(log.contains("no level 16 in the Boss list"));
  EXPECT_EQ(picked().levelNumber, 3);
}

TEST_F(LevelSelection, PressingALevelButtonPlaysItsLevelOnItsChaptersBackground) {
  // Page 5 starts at Midboss level 8, so its button 2 is number 8 + 2 = 10.
  prefs().setInt("Midboss10", 1);
  engine::GameObject& p = page(5);
  world->frame(Frame);
  ASSERT_EQ(game::ChangGamePlayBG::selBg(*world), 0) << "enabling level buttons resets the background";
  // Starting from another screen shows that the press itself brings the menu to "Match".
  game::MenuController::Instance(*world).Transition("Lose");
  press(levelButton(p, 2));
  EXPECT_EQ(picked().levelNumber, 10);
  EXPECT_EQ(picked().lockKey, "Midboss");
  EXPECT_EQ(game::ChangGamePlayBG::selBg(*world), 4);
  EXPECT_EQ(screen(), "Match");
  EXPECT_EQ(playedAfterFade(), &campaignLevel(GameMode::Midboss, 10));
}

TEST_F(LevelSelection, ALockedLevelCannotBePressed) {
  engine::GameObject& p = page(1);
  // No flag was stored for Classic level 1, so its button is not interactable and the press must
  // start no load.
  press(levelButton(p, 1));
  EXPECT_EQ(playedAfterFade(), nullptr);
}

TEST_F(LevelSelection, EachButtonShowsTheStarsItsLevelWasLastWonWith) {
  manager().OnPlayerWon({&campaignLevel(GameMode::Classic, 0), 2});
  manager().OnPlayerWon({&campaignLevel(GameMode::Classic, 1), 3});
  // The later win with one star replaces the earlier three: the stars follow the last win, not the
  // best.
  manager().OnPlayerWon({&campaignLevel(GameMode::Classic, 1), 1});
  for (int i = 0; i < 3; ++i) prefs().setInt("Classic" + std::to_string(i), 1);
  engine::GameObject& p = page(1);
  const int expected[] = {2, 1, 0};
  for (int level = 0; level < 3; ++level) {
    engine::GameObject& stars = *levelButton(p, level).child(2);
    ASSERT_EQ(stars.childCount(), 3u);
    for (int s = 0; s < 3; ++s) {
      const bool filled = stars.child(s)->getComponent<engine::UiImage>()->picture.get()->path() ==
                          "pictures/ui/menu/star-filled.svg";
      // Stars fill from the first child on: a level won with 2 has stars 0 and 1 filled and star 2
      // empty. Level 2 was not won, so none of its stars is filled.
      EXPECT_EQ(filled, s < expected[level]) << "level " << level << " star " << s;
    }
  }
}

}  // namespace
