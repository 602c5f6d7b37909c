// The store and versus as a player meets them, by fingers only: the store
// shows the coins a purchase spends, an option too dear stays locked, one
// bought is charged once and equipped on player 2, who then wears it in a
// versus fight against a friend; a restart keeps the purchase and the look.
// The preview figures wear the saved looks from the first visit of a run.

#include <string>

#include "engine/draw/sprite.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "game/core/game_manager.h"
#include "game/items/character_colors.h"
#include "game/fighter/character.h"
#include "game/fighter/helmet.h"
#include "tests/game/game_start.h"

namespace {

class StoreWalk : public testing_support::GameStart {
protected:
  static constexpr const char* Headwear2 = "Menus/Store/Panel/Options/ItemsPlayer2/Headwear/";

  void toTheMenus() {
    start();
    if (shows("FirstScreen/ConsentPanel")) press("FirstScreen/ConsentPanel/Box/Accept");
    run(2.5);
    ASSERT_EQ(world->sceneName(), "Menu2");
  }
  void openTheStoreForPlayer2() {
    press("Menus/MainMenu/BottomButtons/StoreButton");
    run(3);  // the cover, then the store slides in
    ASSERT_TRUE(shows("Menus/Store/Panel"));
    press("Menus/Store/Switch/Button");
    run(0.2);
    ASSERT_TRUE(shows(std::string(Headwear2) + "Helmet2"));
  }
  bool pressable(const std::string& path) { return part(path)->getComponent<engine::Button>()->interactable; }
  game::CharacterData& player2() { return *game::GameManager::Instance(*world)->GameData().player2CharacterData; }
  engine::Color worn(const std::string& limb) {
    return part("Menus/Store/Previews/" + limb)->getComponent<engine::Sprite>()->color;
  }
};

TEST_F(StoreWalk, BuyEquipOnPlayer2FightAFriendAndKeepItAfterARestart) {
  toTheMenus();
  openTheStoreForPlayer2();
  EXPECT_EQ(label("Menus/Store/CoinBar/Amount"), "500");
  const std::string helmet2 = std::string(Headwear2) + "Helmet2", helmet6 = std::string(Headwear2) + "Helmet6";

  // 1600 coins is too dear: nothing changes.
  press(helmet6 + "/Buy");
  EXPECT_EQ(preference("Coins"), 500);
  EXPECT_FALSE(pressable(helmet6));

  // 400 is not: charged once, unlocked, and equipped on player 2.
  ASSERT_FALSE(pressable(helmet2));
  press(helmet2 + "/Buy");
  EXPECT_EQ(preference("Coins"), 100);
  EXPECT_EQ(label("Menus/Store/CoinBar/Amount"), "100");
  EXPECT_EQ(label("Menus/MainMenu/CoinBar/Amount"), "100");
  ASSERT_TRUE(pressable(helmet2));
  EXPECT_FALSE(shows(helmet2 + "/Buy"));
  press(helmet2);
  EXPECT_EQ(player2().headwear, "Helmet2");
  EXPECT_EQ(preference("Coins"), 100) << "equipping costs nothing";

  // Back to the menus, and a versus fight against a friend only.
  press("Menus/Store/ReturnButton");
  run(3);
  ASSERT_TRUE(shows("Menus/MainMenu"));
  EXPECT_FALSE(shows("MatchScreen/MatchPanel")) << "the store's fades never uncover a fight";
  press("Menus/MainMenu/BottomButtons/Versus");
  run(1.5);
  press("Versus/Panel/Opponents/Computer");
  press("Versus/Panel/PlayButton");
  run(2.5);
  game::Character* right = nullptr;
  for (game::Character* c : world->findObjectsOfType<game::Character>()) {
    if (c->gameObject().name() == "RightFighter") right = c;
  }
  ASSERT_NE(right, nullptr);
  std::string worn;
  for (game::Helmet* helmet : world->findObjectsOfType<game::Helmet>()) {
    if (helmet->Owner.get() == right) worn = helmet->gameObject().name();
  }
  EXPECT_NE(worn.find("Helmet2"), std::string::npos) << "player 2 fights in the bought helmet, not \"" << worn << "\"";

  // A restart keeps the purchase and the look.
  toTheMenus();
  EXPECT_EQ(preference("Coins"), 100);
  EXPECT_EQ(player2().headwear, "Helmet2");
  openTheStoreForPlayer2();
  EXPECT_TRUE(pressable(helmet2));
  EXPECT_FALSE(pressable(helmet6));
}

// A colour saved in an earlier run is on player 2's preview at the first
// visit, over the figure's own shade (its back limbs darker), as the fighter wears it.
TEST_F(StoreWalk, ThePreviewsWearTheSavedColoursAtTheFirstVisitOfARun) {
  toTheMenus();
  player2().color = "Blue";
  player2().Load();
  toTheMenus();
  const auto& palette = assets.load<game::CharacterColors>("items/palette.json");
  const std::string player1 = game::GameManager::Instance(*world)->GameData().player1CharacterData->color;

  engine::LogCapture log;
  press("Menus/MainMenu/BottomButtons/StoreButton");
  run(3);
  ASSERT_TRUE(shows("Menus/Store/Panel"));
  EXPECT_EQ(worn("Preview2/skeleton/torso"), palette.GetColor("Blue"));
  const engine::Color back = worn("Preview2/skeleton/upperArmBack");
  EXPECT_NEAR(back.b, 0.8f * palette.GetColor("Blue").b, 1e-4f) << "the back limbs keep their shade";
  EXPECT_EQ(worn("Preview1/skeleton/torso"), palette.GetColor(player1));
  EXPECT_FALSE(log.contains("no preview figure"));
}

}  // namespace
