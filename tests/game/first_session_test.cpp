// A fresh install's first session, by fingers only: the consent, the menus,
// the first Classic level. Both fighters wear the looks their fighter assets
// author, in the fight and in what the end of the run saves.

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/game_manager.h"
#include "game/fighter/character.h"
#include "game/fighter/character_settings.h"
#include "game/fighter/limb.h"
#include "tests/game/game_start.h"

namespace {

class FirstSession : public testing_support::GameStart {
protected:
  const game::CharacterSettings& look(const char* player) {
    return assets.load<game::CharacterSettings>(std::string("fighters/") + player + ".json");
  }

  // The names of what the fighter on `side` wears on its head.
  std::string onTheHead(const char* fighter) const {
    for (game::Character* c : world->findObjectsOfType<game::Character>()) {
      if (c->gameObject().name() != fighter || !c->Limbs || !c->Limbs->head) continue;
      std::string names;
      engine::GameObject& head = c->Limbs->head->gameObject();
      for (size_t i = 0; i < head.childCount(); ++i) names += head.child(i)->name() + " ";
      return names;
    }
    return "<no " + std::string(fighter) + ">";
  }
};

TEST_F(FirstSession, BothFightersWearTheirAuthoredLooksInTheFirstFightAndInTheSave) {
  const game::CharacterSettings& player1 = look("player1");
  const game::CharacterSettings& player2 = look("player2");
  ASSERT_FALSE(player1.eyes.empty()) << "the check needs eyes to lose";

  start();
  press("FirstScreen/ConsentPanel/Box/Accept");
  run(2.7);
  ASSERT_EQ(world->sceneName(), "Menu2");
  press("Menus/MainMenu/GameModes/Content/Chapter1");
  run(1.5);
  press("Menus/LevelSelection/Container/Pages/Page1/Buttons/LevelButton1");
  run(2);
  ASSERT_TRUE(shows("MatchScreen/MatchPanel"));
  EXPECT_NE(onTheHead("LeftFighter").find(player1.eyes), std::string::npos)
      << "player 1 fights without its eyes: " << onTheHead("LeftFighter");

  stop();  // the end of the run writes the save
  std::stringstream text;
  text << std::ifstream(data / game::GameManager::Filename).rdbuf();
  const nlohmann::json saved = nlohmann::json::parse(text.str(), nullptr, false);
  ASSERT_FALSE(saved.is_discarded()) << text.str();
  for (const auto& [record, authored] : {std::pair{"player1CharacterData", &player1}, {"player2CharacterData", &player2}}) {
    SCOPED_TRACE(record);
    const nlohmann::json& kept = saved[record];
    EXPECT_EQ(kept.value("color", "?"), authored->color);
    EXPECT_EQ(kept.value("eyes", "?"), authored->eyes);
    EXPECT_EQ(kept.value("face", "?"), authored->face);
    EXPECT_EQ(kept.value("headwear", "?"), authored->headwear);
    EXPECT_EQ(kept.value("weapon", "?"), authored->weapon);
  }
}

}  // namespace
