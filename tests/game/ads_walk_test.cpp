// Ads as a player meets them, with networks that always fill: the banner
// from the start (but not over the store's tabs), an interstitial before a level with the fight held still
// behind it, a video on the defeat screen that continues the match (the
// player steering again), one on
// the victory screen that doubles its coins once, free coins on the main
// menu, and an interstitial before resuming or going home from the pause.

#include <gtest/gtest.h>

#include <string>

#include "game/core/match_controller.h"
#include "game/core/score_panel.h"
#include "game/core/time_controller.h"
#include "game/fighter/character.h"
#include "game/fighter/character_movement.h"
#include "tests/game/game_start.h"

namespace {

class AdsWalk : public testing_support::GameStart {
protected:
  void SetUp() override {
    GameStart::SetUp();
    adsFill = true;
  }

  // Past the consent to the main menu.
  void toTheMenus() {
    start();
    run(1);
    press("FirstScreen/ConsentPanel/Box/Accept");
    run(2.7);
    ASSERT_TRUE(shows("Menus/MainMenu"));
  }

  // The first level picked, and the interstitial before it watched.
  void playTheFirstLevel() {
    press("Menus/MainMenu/GameModes/Content/Chapter1");
    run(1.5);
    press("Menus/LevelSelection/Container/Pages/Page1/Buttons/LevelButton1");
    run(0.1);
    ASSERT_TRUE(primaryAds->isOpen()) << "no interstitial before the level";
    primaryAds->finish();
    run(2);
  }

  game::MatchController& match() { return *game::MatchController::instance(*world); }
  game::Character* player() const {
    for (game::Character* fighter : world->findObjectsOfType<game::Character>()) {
      if (fighter->Side == game::Side::Left) return fighter;
    }
    return nullptr;
  }

  // Every round of the match to one side, as the rounds' knockouts score them.
  void scoreTheRounds(bool forThePlayer) {
    while (!match().matchHasEnded) {
      if (forThePlayer) {
        match().IncrementLeftScorePanel();
      } else {
        match().IncrementRightScorePanel();
      }
    }
    run(1);
  }
};

TEST_F(AdsWalk, TheBannerShowsFromTheStartAndGivesWayToTheStoresTabs) {
  toTheMenus();
  EXPECT_EQ(primaryAds->banners.count("ca-house-banner-1"), 1u);
  press("Menus/MainMenu/BottomButtons/StoreButton");
  run(2.5);
  EXPECT_EQ(primaryAds->banners.count("ca-house-banner-1"), 0u);
  press("Menus/Store/ReturnButton");
  run(2.5);
  EXPECT_EQ(primaryAds->banners.count("ca-house-banner-1"), 1u);
}

TEST_F(AdsWalk, TheFightStandsStillWhileAnInterstitialCoversIt) {
  toTheMenus();
  press("Menus/MainMenu/GameModes/Content/Chapter1");
  run(1.5);
  press("Menus/LevelSelection/Container/Pages/Page1/Buttons/LevelButton1");
  run(3);  // the level loads behind the ad
  ASSERT_TRUE(primaryAds->isOpen());
  EXPECT_EQ(world->time().timeScale(), 0.0f);
  EXPECT_EQ(primaryAds->shows, (std::vector<std::string>{"ca-house-interstitial-1"}));
  primaryAds->finish();
  run(0.5);
  EXPECT_EQ(world->time().timeScale(), 1.0f);
  EXPECT_TRUE(shows("MatchScreen/MatchPanel"));
}

TEST_F(AdsWalk, ResumingAndGoingHomeFromThePauseAskForAnInterstitialFirst) {
  toTheMenus();
  playTheFirstLevel();
  for (const char* button : {"Resume", "Home"}) {
    SCOPED_TRACE(button);
    press("MatchScreen/MatchPanel/PauseButton");
    run(0.5);
    press(std::string("MatchScreen/PausePanel/Box/") + button);
    run(0.1);
    ASSERT_TRUE(primaryAds->isOpen());
    EXPECT_EQ(world->time().timeScale(), 0.0f);
    primaryAds->finish();
    run(0.5);
    EXPECT_EQ(world->time().timeScale(), 1.0f) << "the game stayed still after the ad";
  }
  run(3);
  EXPECT_TRUE(shows("Menus/MainMenu")) << "home did not lead home behind the ad";
}

TEST_F(AdsWalk, AVideoOnTheDefeatScreenContinuesTheMatch) {
  toTheMenus();
  playTheFirstLevel();
  scoreTheRounds(false);
  ASSERT_TRUE(shows("MatchScreen/LosePanel"));
  press("MatchScreen/LosePanel/Box/Continue");
  run(0.1);
  ASSERT_TRUE(primaryAds->isOpen());
  primaryAds->finish();
  run(0.5);
  EXPECT_FALSE(shows("MatchScreen/LosePanel"));
  EXPECT_FALSE(match().matchHasEnded);
  EXPECT_TRUE(shows("MatchScreen/MatchPanel")) << "the fight goes on without its score and pause button";
  const auto* right = world->find("MatchScreen")->find("MatchPanel/RightScorePanel")->getComponent<game::ScorePanel>();
  EXPECT_EQ(right->Score, right->MaxScore() - 1);
}

TEST_F(AdsWalk, AfterAContinueThePlayerWalksAgain) {
  toTheMenus();
  playTheFirstLevel();
  ASSERT_TRUE(untilTheMatchEnds(150)) << "the computer did not beat a player standing still";
  run(1);
  ASSERT_TRUE(shows("MatchScreen/LosePanel"));
  press("MatchScreen/LosePanel/Box/Continue");
  run(0.1);
  primaryAds->finish();
  run(0.5);
  ASSERT_FALSE(match().matchHasEnded);
  game::Character* fighter = player();
  ASSERT_NE(fighter, nullptr);
  ASSERT_FALSE(fighter->IsKnockedOut);
  const float before = fighter->transform().position().x;
  const engine::Vec2 rightHalf{1000, 400};
  engine::Input::of(*world).touchDown(1, rightHalf);
  run(0.5);
  EXPECT_TRUE(fighter->Movement->IsMoving) << "the finger held on the right half steers nothing";
  EXPECT_GT(fighter->transform().position().x, before + 0.1f) << "the player's fighter stood still";
  engine::Input::of(*world).touchUp(1, rightHalf);
}

TEST_F(AdsWalk, AVideoOnTheVictoryScreenDoublesItsCoinsOnce) {
  toTheMenus();
  playTheFirstLevel();
  scoreTheRounds(true);
  ASSERT_TRUE(shows("MatchScreen/VictoryPanel"));
  const int won = std::stoi(label("MatchScreen/VictoryPanel/Box/Gold/Amount"));
  const int balance = preference("Coins");
  press("MatchScreen/VictoryPanel/Box/Double");
  run(0.1);
  primaryAds->finish();
  run(0.5);
  EXPECT_EQ(label("MatchScreen/VictoryPanel/Box/Gold/Amount"), std::to_string(2 * won));
  EXPECT_EQ(preference("Coins"), balance + won);
  EXPECT_FALSE(shows("MatchScreen/VictoryPanel/Box/Double")) << "the coins can be doubled again";
}

TEST_F(AdsWalk, AVideoOnTheMainMenuGivesAThousandCoins) {
  toTheMenus();
  const int balance = preference("Coins");
  press("Menus/MainMenu/FreeCoins");
  run(0.1);
  primaryAds->finish();
  run(0.5);
  EXPECT_EQ(preference("Coins"), balance + 1000);
  EXPECT_EQ(label("Menus/MainMenu/CoinBar/Amount"), std::to_string(balance + 1000));
}

}  // namespace
