// Loading levels into the real level scene: the order of a load, the delay
// behind the fade in real time, two loads in a row, and who stands where.

#include <memory>

#include "engine/core/time.h"
#include "game/control/ai/enemy_character_controller.h"
#include "game/core/arena.h"
#include "game/fighter/helmet.h"
#include "game/fighter/launch_suriken.h"
#include "game/fighter/weapon.h"
#include "game/ui/change_items.h"
#include "game/ui/fader.h"
#include "game/ui/level_selection_panel.h"
#include "tests/game/level_scene.h"

namespace {

using game::Character;
using game::Level;
using game::Side;

class LevelLoading : public testing_support::LevelScene {};

// What the world holds when the load is announced: the walls, the enemies,
// each with its own connected controller, placed before the player; the
// level's flags already published.
TEST_F(LevelLoading, ALoadPlacesWallsThenEnemiesWithControllersThenThePlayerThenAnnounces) {
  Level& level = madeLevel();
  level.walls = {{Side::Left, &assets.load<engine::Template>("templates/arenas/wall.json")},
                 {Side::Right, &assets.load<engine::Template>("templates/arenas/wall.json")}};
  level.enemyCharacters = {&assets.load<game::CharacterSettings>("fighters/enemies/classic-12.json"),
                           &assets.load<game::CharacterSettings>("fighters/enemies/classic-12b.json")};
  level.ishcekShuriken = true;
  struct Seen {
    int arenas = 0, walls = 0, calls = 0;
    std::vector<Side> sides;
    std::vector<Character*> fighters, steered;
    bool shuriken = false;
  } seen;
  game::LevelLoader::OnFinishedLoadingLevel(*world).subscribe(this, [&](Level& loaded) {
    EXPECT_EQ(&loaded, &level);
    ++seen.calls;
    seen.arenas = static_cast<int>(world->findObjectsOfType<game::Arena>().size());
    seen.walls = static_cast<int>(game::Arena::shared(*world).walls.size());
    seen.fighters = fighters();
    for (Character* c : seen.fighters) seen.sides.push_back(c->Side);
    for (auto& controller : loader->enemyControllers) seen.steered.push_back(controller->Character());
    seen.shuriken = game::LevelSelectionPanel::shared(*world).ischeckShurikenEnable;
  });
  load(level);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.arenas, 1);
  EXPECT_EQ(seen.walls, 2);
  EXPECT_EQ(seen.sides, (std::vector<Side>{Side::Right, Side::Right, Side::Left}));
  ASSERT_EQ(seen.steered.size(), 2u);
  EXPECT_EQ(seen.steered[0], seen.fighters[0]);
  EXPECT_EQ(seen.steered[1], seen.fighters[1]);
  EXPECT_EQ(game::LevelLoader::EnemyCharacter(*world), &seen.fighters[1]->gameObject());
  EXPECT_TRUE(seen.shuriken);
}

// Who stands in the arena for each kind of level.
TEST_F(LevelLoading, EachKindOfLevelPlacesItsFighters) {
  struct Case {
    const char* name;
    bool excludePlayer;
    game::EnemyType enemyType;
    int enemies;
    std::vector<Side> sides;  // in placing order
    size_t controllers;
  };
  const Case cases[] = {
      {"campaign", false, game::EnemyType::AI, 1, {Side::Right, Side::Left}, 1},
      {"versus a friend", false, game::EnemyType::Human, 0, {Side::Left, Side::Right}, 0},
      {"computers only", true, game::EnemyType::AI, 2, {Side::Right, Side::Right}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level& level = madeLevel();
    level.excludePlayer = c.excludePlayer;
    level.enemyType = c.enemyType;
    for (int i = 0; i < c.enemies; ++i) {
      level.enemyCharacters.push_back(&assets.load<game::CharacterSettings>("fighters/enemies/classic-01.json"));
    }
    load(level);
    std::vector<Side> sides;
    for (Character* f : fighters()) sides.push_back(f->Side);
    EXPECT_EQ(sides, c.sides);
    EXPECT_EQ(loader->enemyControllers.size(), c.controllers);
  }
}

// The second player is built from the saved look of player 2, not the computer's.
TEST_F(LevelLoading, ASecondPlayerWearsPlayerTwosLook) {
  Level& level = madeLevel();
  level.enemyType = game::EnemyType::Human;
  load(level);
  ASSERT_EQ(fighters().size(), 2u);
  Character* right = fighters()[1];
  EXPECT_EQ(right->Team, assets.load<game::CharacterSettings>("fighters/player2.json").team);
  EXPECT_EQ(right->gameObject().tag(), "ParentEnemy");
  EXPECT_EQ(right->gameObject().child(0)->tag(), "Enemy");
}

// Nothing of the first level is left, walls and an unclaimed throwing weapon
// included, and the announcement of the second finds only its own fighters.
TEST_F(LevelLoading, ASecondLoadLeavesNothingOfTheFirst) {
  Level& first = madeLevel();
  first.walls = {{Side::Left, &assets.load<engine::Template>("templates/arenas/wall.json")}};
  game::CharacterSettings helmeted;  // a big fighter in a helmet, as a store's customer may dress one
  helmeted.side = Side::Right;
  helmeted.scale = 2;
  helmeted.headwear = "Helmet2";
  first.enemyCharacters = {&helmeted};
  first.excludePlayer = true;  // nobody takes the throwing weapon up
  game::ChangeItems::selections(*world).selectWeaponNo = 1;
  load(first);
  run(0.5);
  ASSERT_FALSE(world->findObjectsOfType<game::Helmet>().empty());
  ASSERT_NE(game::Arena::shared(*world).st_shuriken.get(), nullptr);
  engine::GameObject* oldLauncher = game::Arena::shared(*world).st_shuriken.get();

  Level& second = level("levels/classic/level-01.json");
  std::vector<Character*> announced;
  game::LevelLoader::OnFinishedLoadingLevel(*world).subscribe(this, [&](Level&) { announced = fighters(); });
  load(second, "dojo");
  run(Frame);

  EXPECT_EQ(world->findObjectsOfType<game::Arena>().size(), 1u);
  EXPECT_EQ(world->findObjectsWithTag("RuinsArena").size(), 1u) << "the old walls are gone";
  EXPECT_EQ(announced.size(), 2u);
  EXPECT_EQ(fighters(), announced);
  EXPECT_EQ(loader->enemyControllers.size(), 1u);
  EXPECT_EQ(world->findObjectsOfType<game::EnemyCharacterController>().size(), 1u);
  for (auto* launcher : world->findObjectsOfType<game::LaunchSuriken>()) EXPECT_NE(&launcher->gameObject(), oldLauncher);
  for (auto* helmet : world->findObjectsOfType<game::Helmet>()) {
    EXPECT_NE(helmet->gameObject().parent(), nullptr);
  }
}

// The delay runs in real time whatever the time scale, behind the fade.
TEST_F(LevelLoading, ADelayedLoadWaitsRealTimeBehindTheFade) {
  run(0.1);
  world->time().setTimeScale(0.25f);
  game::Fader* fader = world->findObjectOfType<game::Fader>();
  ASSERT_NE(fader, nullptr);
  loader->Load(level("levels/classic/level-02.json"), arena("ruins"), true, 0.9f);
  EXPECT_TRUE(fader->HasFadedIn);
  run(0.85);
  EXPECT_TRUE(fighters().empty());
  EXPECT_TRUE(loader->isLoadingLevel);
  run(0.1);
  EXPECT_EQ(fighters().size(), 2u);
  EXPECT_FALSE(fader->HasFadedIn);
}

// A load without the fade happens within the call and leaves the fade alone;
// a request with a negative delay waits for ever.
TEST_F(LevelLoading, WithoutTheFadeTheLoadIsImmediateAndANegativeDelayNeverLoads) {
  game::Fader* fader = world->findObjectOfType<game::Fader>();
  load(level("levels/classic/level-02.json"));
  EXPECT_EQ(fighters().size(), 2u);
  EXPECT_FALSE(fader->HasFadedIn);

  loader->Load(level("levels/classic/level-03.json"), arena("ruins"), true, -1);
  run(2);
  EXPECT_TRUE(loader->isLoadingLevel);
  EXPECT_EQ(loader->selectedLevel.get(), &level("levels/classic/level-03.json"));
}

}  // namespace
