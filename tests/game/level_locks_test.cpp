// The chapter pages and their locks: each page makes a button per level of
// its list with the list's lock key, a level can be pressed once its flag is
// 1, and choosing a chapter shows its page and its background.

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "game/ui/chang_game_play_bg.h"
#include "game/ui/chapter_selection.h"
#include "game/ui/lock_btn_levels.h"
#include "tests/game/campaign_scene.h"

namespace {

using game::GameMode;

// Builds the chapter pages in a campaign world and reads back the lock component, label and child
// objects of their buttons. The saved preferences are the input: a flag is named by a list's key
// followed by a level number counted from zero, and a test that needs a flag stores it before it
// asks for the page. A press then leaves the button's key and number in state shared by the whole
// world.
class LevelLocks : public testing_support::CampaignScene {};

// Pages 1 to 3 share the Classic list, so numbering runs on from page to page: button 0 of page 2
// has Levelnumber 8 and shows "9".
TEST_F(LevelLocks, EachPageHasAButtonPerLevelOfItsChapterUnderItsListsKey) {
  struct Case {
    int page;
    const char* key;
    int first, count;
  };
  const Case cases[] = {{1, "Classic", 0, 8}, {2, "Classic", 8, 8},  {3, "Classic", 16, 8},
                        {4, "Midboss", 0, 8}, {5, "Midboss", 8, 8}, {6, "Boss", 0, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    engine::GameObject& p = page(c.page);
    ASSERT_EQ(static_cast<int>(p.find("Buttons")->childCount()), c.count);
    for (int i = 0; i < c.count; ++i) {
      auto* lock = levelButton(p, i).getComponent<game::LockBtnLevels>();
      EXPECT_EQ(lock->key, c.key);
      EXPECT_EQ(lock->Levelnumber, c.first + i);
      EXPECT_EQ(levelButton(p, i).child(0)->getComponent<engine::Text>()->text, std::to_string(c.first + i + 1));
    }
  }
}

TEST_F(LevelLocks, AFreshInstallHasOnlyTheFirstClassicLevelPressable) {
  // The number in the flag counts from zero, so this opens button 0 of page 1.
  prefs().setInt("Classic0", 1);  // the first-play set-up
  int pressable = 0;
  for (int number = 1; number <= 6; ++number) {
    engine::GameObject& p = page(number);
    for (size_t i = 0; i < p.find("Buttons")->childCount(); ++i) {
      engine::GameObject& button = *p.find("Buttons")->child(i);
      const bool open = button.getComponent<engine::Button>()->interactable;
      pressable += open;
      EXPECT_EQ(open, number == 1 && i == 0) << "page " << number << " button " << i;
      EXPECT_EQ(button.child(1)->activeSelf(), !open) << "the lock mark";
      EXPECT_EQ(button.child(2)->activeSelf(), open) << "the content";
    }
  }
  // The count also catches pages with no buttons, on which the checks in the loop would pass
  // without testing anything.
  EXPECT_EQ(pressable, 1);
}

TEST_F(LevelLocks, OnlyAFlagOfOneUnlocks) {
  struct Case {
    const char* name;
    int flag;  // -1: never stored
    bool unlocked;
  };
  // The rows share one set of preferences, so "absent" has to run before a row stores Midboss3.
  for (const Case& c : {Case{"absent", -1, false}, Case{"0", 0, false}, Case{"1", 1, true}, Case{"2", 2, false}}) {
    SCOPED_TRACE(c.name);
    if (c.flag >= 0) prefs().setInt("Midboss3", c.flag);
    engine::GameObject& button = levelButton(page(4), 3);
    EXPECT_EQ(button.getComponent<engine::Button>()->interactable, c.unlocked);
    EXPECT_EQ(button.child(2)->activeSelf(), c.unlocked);
  }
}

TEST_F(LevelLocks, APressRemembersTheButtonsKeyAndNumber) {
  prefs().setInt("Midboss2", 1);
  engine::GameObject& p = page(4);
  press(levelButton(p, 2));
  EXPECT_EQ(game::LockBtnLevels::shared(*world).keys, "Midboss");
  EXPECT_EQ(game::LockBtnLevels::shared(*world).Levelnumbers, 2);
  // Off and on again makes the button go through its enabling twice; a call added each time would
  // be counted as 2 below.
  p.setActive(false);
  p.setActive(true);
  auto& calls = levelButton(p, 2).getComponent<engine::Button>()->onClick;
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const engine::UiCall& c) { return c.operation == "getkey"; }), 1)
      << "shown again, the button still remembers itself once";
}

TEST_F(LevelLocks, ChoosingAChapterShowsOnlyItsPageAndItsBackground) {
  auto& chapters = world->createObject("Chapters").addComponent<game::ChapterSelection>();
  for (int number = 1; number <= 6; ++number) chapters.chapertsLevels.emplace_back(&page(number));
  // The index counts from zero while pages count from one, so 2 shows page 3.
  chapters.selChapter(2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(chapters.chapertsLevels[i]->activeSelf(), i == 2) << i;
  EXPECT_EQ(game::ChangGamePlayBG::selBg(*world), 2) << "after the page's level buttons reset it";

  engine::LogCapture log;
  // Six pages give indexes 0 to 5, so 6 is the first one outside; the refusal must leave both the
  // page and the background as they were.
  chapters.selChapter(6);
  EXPECT_TRUE(log.contains("no chapter page 6"));
  EXPECT_TRUE(chapters.chapertsLevels[2]->activeSelf());
  EXPECT_EQ(game::ChangGamePlayBG::selBg(*world), 2);
}

}  // namespace
