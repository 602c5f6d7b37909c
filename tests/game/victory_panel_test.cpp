// The victory panel after a campaign win: the stars earned, the coins paid
// once, and the next-level button aimed at the level after the one won,
// which is unlocked, along a chain of wins and across the end of a list.

#include "engine/log/log.h"
#include "game/items/game_managers2.h"
#include "game/ui/level_selection_panel.h"
#include "tests/game/campaign_scene.h"

namespace {

using game::GameMode;

class Victory : public testing_support::CampaignScene {
protected:
  void SetUp() override {
    CampaignScene::SetUp();
    panel = &victoryPanel();
  }

  bool unlocked(const std::string& flag) { return prefs().getInt(flag) == 1; }

  game::VictoryPanel* panel = nullptr;
};

TEST_F(Victory, AWinShowsItsStarsAndTheCoinsItPaidOnce) {
  auto& holder = world->createObject("Coins").addComponent<game::GameManagers2>();
  holder.coinText1 = &world->createObject("Coin1").addComponent<engine::Text>();
  prefs().setInt("Coins", 500);
  const int perStar = settings().goldPerStar;
  win(campaignLevel(GameMode::Classic, 0), 2);

  EXPECT_TRUE(panel->winStars[0]->activeSelf());
  EXPECT_TRUE(panel->winStars[1]->activeSelf());
  EXPECT_FALSE(panel->winStars[2]->activeSelf());
  EXPECT_EQ(panel->goldText->text, std::to_string(2 * perStar));
  EXPECT_EQ(game::VictoryPanel::coins(*world), 2 * perStar);
  EXPECT_EQ(prefs().getInt("Coins"), 500 + 2 * perStar) << "credited by the game manager alone";
  EXPECT_EQ(manager().GameData().gold, 2 * perStar);
  EXPECT_EQ(holder.coinText1->text, std::to_string(500 + 2 * perStar));

  win(campaignLevel(GameMode::Classic, 0), 3);
  EXPECT_TRUE(panel->winStars[2]->activeSelf());
}

// Win 1, next, win 2, next: level 3, each unlocked on the way, whatever level was picked.
TEST_F(Victory, TheNextLevelButtonWalksAlongTheList) {
  game::LevelSelectionPanel::shared(*world).levelNumber = 0;
  game::LevelSelectionPanel::shared(*world).lockKey = "";
  win(campaignLevel(GameMode::Classic, 0), 3);
  EXPECT_TRUE(unlocked("Classic1"));
  EXPECT_TRUE(panel->nextButton->gameObject().activeSelf());
  panel->nextButton->OnClick();
  EXPECT_EQ(playedAfterFade(), &campaignLevel(GameMode::Classic, 1));
  EXPECT_EQ(screen(), "Match");

  win(campaignLevel(GameMode::Classic, 1), 1);
  EXPECT_TRUE(unlocked("Classic2"));
  panel->nextButton->OnClick();
  EXPECT_EQ(playedAfterFade(), &campaignLevel(GameMode::Classic, 2));
  EXPECT_FALSE(unlocked("1")) << "never under an empty key";
  EXPECT_FALSE(unlocked("2"));
}

// The key comes from the won level, not from the level button pressed last.
TEST_F(Victory, AWinUnlocksTheNextLevelOfItsOwnList) {
  struct Case {
    GameMode mode;
    int index;
    const char* unlocks;
  };
  const Case cases[] = {{GameMode::Classic, 6, "Classic7"},
                        {GameMode::Classic, 23, "Midboss0"},
                        {GameMode::Midboss, 4, "Midboss5"},
                        {GameMode::Midboss, 15, "Boss0"},
                        {GameMode::Boss, 14, "Boss15"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlocks);
    game::LevelSelectionPanel::shared(*world).lockKey = "Classic";
    win(campaignLevel(c.mode, c.index), 2);
    EXPECT_TRUE(unlocked(c.unlocks));
    EXPECT_EQ(panel->nextButton->gameMode, c.mode);
    EXPECT_EQ(game::PlayButton::levelsNo(*world), c.index + 1);
  }
  EXPECT_FALSE(unlocked("Classic24"));
  EXPECT_FALSE(unlocked("Midboss16"));
}

TEST_F(Victory, AfterTheLastBossLevelThereIsNoNextLevel) {
  win(campaignLevel(GameMode::Boss, 15), 3);
  EXPECT_FALSE(panel->nextButton->gameObject().activeSelf());
  EXPECT_FALSE(prefs().hasKey("Boss16"));
  win(campaignLevel(GameMode::Boss, 3), 3);
  EXPECT_TRUE(panel->nextButton->gameObject().activeSelf()) << "shown again for a level with a next one";
}

TEST_F(Victory, OnlyAnEnabledPanelListens) {
  panel->gameObject().setActive(false);
  win(campaignLevel(GameMode::Classic, 4), 3);
  EXPECT_FALSE(unlocked("Classic5"));
  EXPECT_EQ(game::VictoryPanel::coins(*world), 0);
}

}  // namespace
