// The campaign as a player walks it, by fingers on the screen only: the first
// start's consent and splash, the main menu, a chapter, the first level won by
// walking into the computer, its stars and coins, the next level (unlocked)
// lost by standing still, a replay, a pause that holds the fight, home; a
// second start that goes straight to the splash and keeps everything; and the
// next level after the last of a chapter, on its own chapter's background.

#include <ostream>
#include <string>
#include <vector>

#include "engine/draw/sprite.h"
#include "engine/ui/button.h"
#include "game/core/campaign_order.h"
#include "game/core/game_manager.h"
#include "game/core/level_loader.h"
#include "game/core/match_controller.h"
#include "game/fighter/character.h"
#include "game/ui/chang_game_play_bg.h"
#include "tests/game/game_start.h"

namespace {

class CampaignWalk : public testing_support::GameStart {
protected:
  void stop() override {
    if (world) game::MatchController::OnPlayerWon(*world).unsubscribe(this);
    GameStart::stop();
  }

  std::vector<game::Character*> fighters() const { return world->findObjectsOfType<game::Character>(); }
  const game::Level* levelPlayed() const {
    game::LevelLoader* loader = game::LevelLoader::instance(*world);
    return loader ? loader->selectedLevel.get() : nullptr;
  }
  const game::Level* classicLevel(int index) const {
    return game::GameManager::Instance(*world)->settings->classicLevels.at(index).get();
  }
  const game::Level* campaignLevel(game::GameMode mode, int index) const {
    return game::GameManager::Instance(*world)->settings->GetLevels(mode).at(static_cast<size_t>(index)).get();
  }

  // The fight's background: its number and the picture the backdrop shows.
  struct Background {
    int number = -1;
    std::string picture;
    bool operator==(const Background&) const = default;
    friend void PrintTo(const Background& b, std::ostream* out) { *out << b.number << " (" << b.picture << ")"; }
  };
  Background background() const {
    auto* sprite = part("MatchStage/Backdrop")->getComponent<engine::Sprite>();
    return {game::ChangGamePlayBG::selBg(*world), sprite && sprite->picture ? sprite->picture->path() : ""};
  }

  // The main menu's row of chapters dragged by a finger to its far end.
  void swipeTheChaptersLeft() {
    engine::Input& input = engine::Input::of(*world);
    engine::Vec2 at{1100, 460};
    input.touchDown(0, at);
    world->frame(Frame);
    for (int step = 0; step < 20; ++step) {
      at.x -= 50;
      input.touchMove(0, at);
      world->frame(Frame);
    }
    input.touchUp(0, at);
    run(1);
  }
  // Level `index` of `mode` pressed on chapter page `page` (1 to 6), and its fight shown.
  void pickOnItsPage(int page, game::GameMode mode, int index) {
    if (page > 4) swipeTheChaptersLeft();  // the last two lie past the screen's right edge
    press("Menus/MainMenu/GameModes/Content/Chapter" + std::to_string(page));
    run(1.5);
    press("Menus/LevelSelection/Container/Pages/Page" + std::to_string(page) + "/Buttons/LevelButton" +
          std::to_string(index + 1));
    run(2);
    ASSERT_EQ(levelPlayed(), campaignLevel(mode, index));
  }
  void home() {
    press("MatchScreen/MatchPanel/PauseButton");
    run(0.5);
    press("MatchScreen/PausePanel/Box/Home");
    run(5);
    ASSERT_TRUE(shows("Menus/MainMenu"));
  }
};

TEST_F(CampaignWalk, FromTheFirstStartThroughAWinALossAndAPauseToASecondStart) {
  // First start: the consent, then a second of splash, then the menus.
  start();
  EXPECT_TRUE(shows("FirstScreen/ConsentPanel"));
  EXPECT_FALSE(shows("FirstScreen/SplashPanel"));
  press("FirstScreen/ConsentPanel/Box/Accept");
  EXPECT_TRUE(shows("FirstScreen/SplashPanel"));
  run(1.2);
  ASSERT_EQ(world->sceneName(), "Menu2");
  run(1.5);  // the main menu's parts slide in
  EXPECT_TRUE(shows("Menus/MainMenu"));
  EXPECT_EQ(label("Menus/MainMenu/CoinBar/Amount"), "500");

  // This player has bought a helmet in the store (a bare-handed one that only
  // walks in loses to the computer, which fights back).
  game::CharacterData& look = *game::GameManager::Instance(*world)->GameData().player1CharacterData;
  look.headwear = "Helmet3";
  look.Load();

  // The first chapter: only its first level can be pressed.
  press("Menus/MainMenu/GameModes/Content/Chapter1");
  run(1.5);
  EXPECT_FALSE(shows("Menus/MainMenu"));
  const std::string page = "Menus/LevelSelection/Container/Pages/Page1/Buttons/";
  ASSERT_TRUE(shows(page + "LevelButton1"));
  EXPECT_TRUE(part(page + "LevelButton1")->getComponent<engine::Button>()->interactable);
  EXPECT_FALSE(part(page + "LevelButton2")->getComponent<engine::Button>()->interactable);

  // The first level, won by a finger held on the right half.
  int wins = 0, stars = 0;
  game::MatchController::OnPlayerWon(*world).subscribe(this, [&](const game::LevelCompletionData& won) {
    ++wins;
    stars = won.stars;
  });
  press(page + "LevelButton1");
  run(2);
  ASSERT_EQ(levelPlayed(), classicLevel(0));
  ASSERT_EQ(fighters().size(), 2u);
  EXPECT_TRUE(shows("MatchScreen/MatchPanel"));
  EXPECT_FALSE(shows("Menus/LevelSelection"));
  engine::Input::of(*world).touchDown(1, {1000, 400});
  ASSERT_TRUE(untilTheMatchEnds(150)) << "the first level did not end";
  engine::Input::of(*world).touchUp(1, {1000, 400});
  ASSERT_EQ(wins, 1) << "the helmeted player lost the first level";
  run(1);

  // Victory: the stars won, the coins credited once and shown, the next level unlocked.
  ASSERT_TRUE(shows("MatchScreen/VictoryPanel"));
  ASSERT_GE(stars, 1);
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(shows("MatchScreen/VictoryPanel/Box/Stars/Slot" + std::to_string(slot) + "/Star"), slot <= stars) << slot;
  }
  EXPECT_EQ(label("MatchScreen/VictoryPanel/Box/Gold/Amount"), std::to_string(stars * 100));
  EXPECT_EQ(preference("Coins"), 500 + stars * 100);
  EXPECT_EQ(preference("Classic1"), 1);

  // The next level is the second; standing still, the player loses it.
  press("MatchScreen/VictoryPanel/Box/Next");
  run(2);
  ASSERT_EQ(levelPlayed(), classicLevel(1));
  EXPECT_FALSE(shows("MatchScreen/VictoryPanel"));
  ASSERT_TRUE(untilTheMatchEnds(150)) << "the second level did not end";
  run(1);
  EXPECT_EQ(wins, 1);
  ASSERT_TRUE(shows("MatchScreen/LosePanel"));

  // Replay it, and pause: the fight holds still until resumed.
  press("MatchScreen/LosePanel/Box/Replay");
  run(2);
  ASSERT_EQ(levelPlayed(), classicLevel(1));
  EXPECT_FALSE(shows("MatchScreen/LosePanel"));
  run(1);
  press("MatchScreen/MatchPanel/PauseButton");
  run(0.5);
  ASSERT_TRUE(shows("MatchScreen/PausePanel"));
  std::vector<engine::Vec3> held;
  for (game::Character* c : fighters()) held.push_back(c->transform().position());
  run(2);
  for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(fighters()[i]->transform().position(), held[i]) << i;
  press("MatchScreen/PausePanel/Box/Resume");
  run(0.5);
  EXPECT_FALSE(shows("MatchScreen/PausePanel"));
  EXPECT_GT(world->time().timeScale(), 0) << "the fight runs again (slowed, if a knockout came)";

  // Home from the pause: the main menu again, and the level cleared away.
  press("MatchScreen/MatchPanel/PauseButton");
  run(0.5);
  press("MatchScreen/PausePanel/Box/Home");
  run(3);  // the cover, then the main menu's parts slide back in
  EXPECT_TRUE(shows("Menus/MainMenu"));
  EXPECT_FALSE(shows("MatchScreen/MatchPanel"));
  EXPECT_TRUE(fighters().empty());
  EXPECT_EQ(label("Menus/MainMenu/CoinBar/Amount"), std::to_string(500 + stars * 100));
  press("Menus/MainMenu/GameModes/Content/Chapter1");  // the menu's parts are back where a finger finds them
  run(1.5);
  EXPECT_TRUE(shows("Menus/LevelSelection"));

  // A second start goes straight to the splash and keeps everything.
  start();
  EXPECT_FALSE(shows("FirstScreen/ConsentPanel"));
  EXPECT_TRUE(shows("FirstScreen/SplashPanel"));
  run(2.5);
  ASSERT_EQ(world->sceneName(), "Menu2");
  EXPECT_EQ(label("Menus/MainMenu/CoinBar/Amount"), std::to_string(500 + stars * 100));
  EXPECT_EQ(game::GameManager::Instance(*world)->GetLevelCompletionCount(game::GameMode::Classic), 1);
  press("Menus/MainMenu/GameModes/Content/Chapter1");
  run(1.5);
  EXPECT_TRUE(part(page + "LevelButton2")->getComponent<engine::Button>()->interactable);
  EXPECT_FALSE(part(page + "LevelButton3")->getComponent<engine::Button>()->interactable);
}

TEST_F(CampaignWalk, NextAfterAChaptersLastLevelFightsOnTheNextLevelsOwnBackground) {
  struct Case {
    game::GameMode mode;
    int won;   // the level won, in its list
    int page;  // the chapter page it is picked on
    game::GameMode nextMode;
    int next;
    int nextPage;
  };
  using enum game::GameMode;
  const Case cases[] = {
      {Classic, 0, 1, Classic, 1, 1},  {Classic, 7, 1, Classic, 8, 2},  {Classic, 15, 2, Classic, 16, 3},
      {Classic, 23, 3, Midboss, 0, 4}, {Midboss, 7, 4, Midboss, 8, 5}, {Midboss, 15, 5, Boss, 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(game::unlockFlag({c.mode, c.won}) + " won, then Next");
    stop();  // a fresh install each time
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    start();
    press("FirstScreen/ConsentPanel/Box/Accept");
    run(2.7);
    engine::AppStorage::of(*world).preferences().setInt(game::unlockFlag({c.mode, c.won}), 1);
    ASSERT_NO_FATAL_FAILURE(pickOnItsPage(c.page, c.mode, c.won));
    game::MatchController& match = *game::MatchController::instance(*world);
    for (int point = 0; point < 10 && !match.matchHasEnded; ++point) match.IncrementLeftScorePanel();
    ASSERT_TRUE(match.matchHasEnded);
    run(2);  // the victory screen's parts slide in
    press("MatchScreen/VictoryPanel/Box/Next");
    run(2);
    ASSERT_EQ(levelPlayed(), campaignLevel(c.nextMode, c.next));
    const Background afterNext = background();
    ASSERT_NO_FATAL_FAILURE(home());
    ASSERT_NO_FATAL_FAILURE(pickOnItsPage(c.nextPage, c.nextMode, c.next));
    EXPECT_EQ(afterNext.number, c.nextPage - 1) << "the background of the page it is on";
    EXPECT_EQ(afterNext, background()) << "Next and its chapter page disagree";
  }
}

}  // namespace
