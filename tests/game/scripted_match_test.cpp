// A whole campaign match played headless by the player's own control: a finger
// held on the right half of the screen walks the helmeted player at the
// computer's fighter, which fights back, and jabs it out round after round
// until the left panel is full. The win is written to the save file with its stars
// and gold, and a new run of the game reads them back.

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/core/game_manager.h"
#include "game/core/level_start.h"
#include "game/core/match_controller.h"
#include "game/core/score_panel.h"
#include "engine/platform/input.h"
#include "tests/game/level_scene.h"

namespace {

class ScriptedMatch : public testing_support::LevelScene {};

TEST_F(ScriptedMatch, JabsWinTheFirstLevelAndTheSaveFileKeepsItsStarsAndGold) {
  // A player who has bought a helmet from the store.
  game::GameManager* owner = game::GameManager::Instance(*world);
  ASSERT_NE(owner, nullptr);
  const int coinsBefore = engine::AppStorage::of(*world).preferences().getInt("Coins");  // the first play's gift
  game::CharacterData& look = *owner->GameData().player1CharacterData;
  look.headwear = "Helmet3";
  look.Load();
  game::LevelChoice first;
  ASSERT_TRUE(game::LevelChoice::parse("classic:1", first));
  ASSERT_EQ(game::StartLevel(*world, first), "");
  int wins = 0, stars = 0;
  game::MatchController::OnPlayerWon(*world).subscribe(this, [&](const game::LevelCompletionData& won) {
    ++wins;
    stars = won.stars;
  });

  // Held all match long: after each revive the player sets off again.
  engine::Input& input = engine::Input::of(*world);
  input.setScreenSize(1280, 720);
  run(1.5);
  input.touchDown(0, {1000, 360});
  game::MatchController* match = nullptr;
  // A held finger wins this level in 35 s to over 3 minutes, by the draw of the computer's chances.
  for (double t = 0; t < 240 && wins == 0; t += 0.5) {
    run(0.5);
    match = game::MatchController::instance(*world);
    ASSERT_NE(match, nullptr);
  }
  ASSERT_EQ(wins, 1) << "the match did not end in 4 minutes of game time";
  EXPECT_TRUE(match->matchHasEnded);
  EXPECT_EQ(match->VictorySide(), game::Side::Left);
  EXPECT_TRUE(match->leftScorePanel->IsFull());
  EXPECT_EQ(stars, std::min(match->rightScorePanel->MaxScore() - match->rightScorePanel->Score, 3));

  close();  // the end of the run writes the save
  std::ifstream file(data / game::GameManager::Filename);
  ASSERT_TRUE(file) << "no save file";
  std::stringstream text;
  text << file.rdbuf();
  const auto saved = nlohmann::json::parse(text.str());
  ASSERT_EQ(saved["classicLevelData"].size(), 1u);
  EXPECT_EQ(saved["classicLevelData"][0]["stars"], stars);
  EXPECT_EQ(saved["gold"], stars * 100);

  open();
  game::GameManager* manager = game::GameManager::Instance(*world);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetLevelCompletionCount(game::GameMode::Classic), 1);
  EXPECT_EQ(manager->GameData().gold, stars * 100);
  EXPECT_EQ(engine::AppStorage::of(*world).preferences().getInt("Coins"), coinsBefore + stars * 100);
}

}  // namespace
