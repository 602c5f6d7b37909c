// The arena: its floor for each background, walls, the throwing weapon in the
// player's hand, the rope tied to the enemy, fighters put down on their feet,
// and the ring-out of a fighter that leaves the floor.

#include <cmath>
#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "game/core/arena.h"
#include "game/core/match_controller.h"
#include "game/core/ring_out.h"
#include "game/fighter/character_movement.h"
#include "game/fighter/launch_suriken.h"
#include "game/fighter/ragdoll_bone.h"
#include "game/ui/chang_game_play_bg.h"
#include "game/ui/change_items.h"
#include "tests/game/level_scene.h"

namespace {

using game::Arena;
using game::Character;
using game::Level;
using game::Side;

class Arenas : public testing_support::LevelScene {
protected:
  Arena& current() { return *world->findObjectOfType<Arena>(); }
  Character* onSide(Side side) {
    for (Character* c : fighters()) {
      if (c->Side == side) return c;
    }
    return nullptr;
  }
};

TEST_F(Arenas, TheFloorFollowsTheBackground) {
  struct Case {
    int background;
    bool ownFloor;
    float offset, top;
    const char* platform;  // shown instead, or none
  };
  const Case cases[] = {
      {0, true, -0.92f, -3.0f, nullptr},
      {1, true, -0.64f, -2.72f, nullptr},
      {3, false, 0, -3.0f, "Platform3"},
      {5, false, 0, -3.0f, "Platform5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.background);
    game::ChangGamePlayBG::selBg(*world) = c.background;
    load(level("levels/classic/level-01.json"));
    Arena& arena = current();
    auto* edge = arena.getComponent<engine::EdgeCollider>();
    EXPECT_EQ(edge->enabled(), c.ownFloor);
    EXPECT_EQ(arena.floorPicture->activeSelf(), c.ownFloor);
    if (c.ownFloor) {
      EXPECT_FLOAT_EQ(edge->offset().y, c.offset);
    }
    for (auto& platform : arena.platforms) {
      if (platform) {
        EXPECT_EQ(platform->activeSelf(), c.platform && platform->name() == c.platform);
      }
    }
    EXPECT_NEAR(arena.floorSpan().top, c.top, 1e-4);
    EXPECT_NEAR(arena.floorSpan().right, 7, 1e-4);
  }
}

// A left wall is the right one mirrored; both stand on the floor line.
TEST_F(Arenas, ALeftWallIsMirrored) {
  Level& walled = madeLevel();
  auto* wall = &assets.load<engine::Template>("templates/arenas/wall.json");
  walled.walls = {{Side::Left, wall}, {Side::Right, wall}};
  load(walled, "dojo");
  auto& walls = Arena::shared(*world).walls;
  ASSERT_EQ(walls.size(), 2u);
  EXPECT_EQ(walls[0]->transform().localScale().x, -1);
  EXPECT_EQ(walls[1]->transform().localScale().x, 1);
  EXPECT_NEAR(walls[0]->transform().position().x, -5.7f, 1e-4);
  EXPECT_NEAR(walls[1]->transform().position().y, -3.0f, 1e-4);
  EXPECT_EQ(walls[0]->parent(), nullptr) << "walls stand outside the arena";
}

// With a throwing weapon chosen the player carries it at its throw point and
// is tagged for it; without one none is made.
TEST_F(Arenas, TheChosenThrowingWeaponGoesToThePlayersHand) {
  for (int weapon : {0, 1, 2}) {
    SCOPED_TRACE(weapon);
    game::ChangeItems::selections(*world).selectWeaponNo = weapon;
    load(level("levels/classic/level-01.json"));
    engine::GameObject* launcher = Arena::shared(*world).st_shuriken.get();
    Character* player = onSide(Side::Left);
    ASSERT_NE(player, nullptr);
    if (weapon == 0) {
      EXPECT_EQ(launcher, nullptr);
      EXPECT_NE(player->gameObject().child(0)->tag(), "Player");
      continue;
    }
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->parent(), player->gameObject().child(5));
    EXPECT_EQ(launcher->transform().localPosition().x, 0);
    EXPECT_EQ(launcher->transform().localRotation(), 0);
    EXPECT_EQ(player->gameObject().child(0)->tag(), "Player");
    EXPECT_TRUE(Arena::shared(*world).ischeckplayerSide);
  }
}

// Thrown from the player's hand in the arena, either blade flies at the
// enemy's head and knocks it out, never its thrower; once the blade is gone
// the hand holds the next one.
TEST_F(Arenas, APlayersThrownBladeKnocksTheEnemyOut) {
  for (int weapon : {1, 2}) {
    SCOPED_TRACE(weapon);
    game::ChangeItems::selections(*world).selectWeaponNo = weapon;
    load(level("levels/classic/level-01.json"));
    run(0.5);
    game::LaunchSuriken* launcher = game::LaunchSuriken::instance(*world);
    ASSERT_NE(launcher, nullptr);
    ASSERT_EQ(&launcher->gameObject(), Arena::shared(*world).st_shuriken.get());
    launcher->ThrowKnifeFun();
    EXPECT_FALSE(launcher->shruikenFake->activeSelf());
    run(0.5);
    EXPECT_TRUE(onSide(Side::Right)->IsKnockedOut);
    EXPECT_FALSE(onSide(Side::Left)->IsKnockedOut);
    run(15);  // through the slow motion and the revive
    // The next level is loaded at full speed, not in a later knockout's slow motion.
    const game::MatchController* match = game::MatchController::instance(*world);
    ASSERT_NE(match, nullptr);
    for (double t = 0; t < 15 && (match->waitingForNextRound || world->time().timeScale() < 1); t += 0.1) run(0.1);
    EXPECT_EQ(world->findObjectOfType<game::FreezeKnife>(), nullptr);
    EXPECT_TRUE(launcher->shruikenFake->activeSelf());
  }
}

// An overhand strike throws the blade its striker carries: the computer's
// leaves the player's shuriken in the player's hand.
TEST_F(Arenas, AnOverhandThrowsOnlyTheStrikersOwnBlade) {
  struct Case {
    const char* name;
    int weapon;  // the player's throwing weapon, 0 for none
    Side striker;
    bool thrown;
  };
  const Case cases[] = {
      {"the player carries one, the computer strikes", 1, Side::Right, false},
      {"the player carries one and strikes", 1, Side::Left, true},
      {"nobody carries one, the computer strikes", 0, Side::Right, false},
      {"nobody carries one, the player strikes", 0, Side::Left, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();  // no slow motion left over from the case before
    game::ChangeItems::selections(*world).selectWeaponNo = c.weapon;
    load(level("levels/classic/level-01.json"));
    run(0.5);
    engine::GameObject* held = Arena::shared(*world).st_shuriken.get();
    onSide(c.striker)->Movement->throwWeapon();  // the overhand clip's throw
    EXPECT_EQ(world->findObjectOfType<game::FreezeKnife>() != nullptr, c.thrown);
    if (held) {
      EXPECT_EQ(held->parent(), onSide(Side::Left)->gameObject().child(5)) << "still in the player's hand";
      EXPECT_EQ(held->getComponent<game::LaunchSuriken>()->shruikenFake->activeSelf(), !c.thrown);
    }
    run(0.5);
    EXPECT_EQ(onSide(Side::Right)->IsKnockedOut, c.thrown);
    EXPECT_FALSE(onSide(Side::Left)->IsKnockedOut);
  }
}

// The rope comes 0.1 s after the arena, and is tied to the enemy's body 0.1 s later.
TEST_F(Arenas, ARopedLevelTiesTheRopeToTheEnemy) {
  Level& roped = madeLevel();
  roped.ischeckRope = true;
  roped.enemyCharacters = {&assets.load<game::CharacterSettings>("fighters/enemies/classic-01.json")};
  load(roped);
  world->runFrames(5, 0.016);  // 0.08 s
  EXPECT_FALSE(Arena::shared(*world).ropeRodes);
  world->runFrames(3, 0.016);
  ASSERT_TRUE(Arena::shared(*world).ropeRodes);
  EXPECT_EQ(Arena::shared(*world).ropeRodes->parent(), &current().gameObject());
  auto* tie = current().bone1->allbones[32]->getComponent<engine::DistanceJoint>();
  EXPECT_EQ(tie->connectedBody(), nullptr);
  world->runFrames(7, 0.016);
  Character* enemy = onSide(Side::Right);
  EXPECT_EQ(tie->connectedBody(), enemy->gameObject().child(0)->getComponent<engine::Rigidbody>());
  EXPECT_FLOAT_EQ(tie->distance(), 0.005f);
}

// Small or big, a fighter is put down on its feet just above the floor, and
// stands there without sinking into it.
TEST_F(Arenas, FightersArePutDownOnTheirFeet) {
  for (const char* enemy : {"fighters/enemies/classic-01.json", "fighters/enemies/boss-16.json"}) {
    SCOPED_TRACE(enemy);
    Level& one = madeLevel();
    one.excludePlayer = true;
    one.enemyCharacters = {&assets.load<game::CharacterSettings>(enemy)};
    load(one);
    Character* fighter = fighters().front();
    const float feet = fighter->transform().position().y - Arena::FootDepth(*fighter);
    EXPECT_GT(feet, -2.72f);
    EXPECT_LT(feet, -2.6f);
    run(1.5);
    const float standing = fighter->Rigidbody->position().y - Arena::FootDepth(*fighter);
    EXPECT_NEAR(standing, -3.0f, 0.15f);
    EXPECT_FALSE(fighter->IsKnockedOut);
  }
}

// Walking off either end of a floor without walls, a fighter is knocked out
// (once: it then revives back at its place); against a wall it stays in.
TEST_F(Arenas, AFighterThatWalksOffTheFloorIsRungOut) {
  struct Case {
    const char* arena;
    float direction;
    bool walled;
    bool out;
  };
  const Case cases[] = {
      {"ruins", 1, false, true}, {"ruins", -1, false, true}, {"bridge", 1, false, true}, {"dojo", 1, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.arena) + (c.direction > 0 ? " right" : " left") + (c.walled ? " walled" : ""));
    Level& one = madeLevel();
    one.excludePlayer = true;
    one.enemyCharacters = {&assets.load<game::CharacterSettings>("fighters/enemies/classic-01.json")};
    if (c.walled) one.walls = {{Side::Right, &assets.load<engine::Template>("templates/arenas/wall.json")}};
    load(one, c.arena);
    run(0.3);
    Character* fighter = fighters().front();
    int knockouts = 0;
    Character::OnKnockedOut(*world).subscribe(this, [&](Character&) { ++knockouts; });
    fighter->Movement->Move(c.direction);
    run(9);
    EXPECT_EQ(knockouts, c.out ? 1 : 0);
    Character::OnKnockedOut(*world).unsubscribe(this);
  }
}

TEST(RingOutRule, OutOnlyPastAnEndAndBelowTheTop) {
  game::RingOut rule;
  const Arena::FloorSpan floor{-3, -7, 7};
  EXPECT_TRUE(rule.IsOut(7.3f, -3.6f, floor));
  EXPECT_TRUE(rule.IsOut(-7.3f, -3.6f, floor));
  EXPECT_FALSE(rule.IsOut(7.1f, -3.6f, floor)) << "teetering on the edge";
  EXPECT_FALSE(rule.IsOut(7.3f, -3.2f, floor)) << "not fallen yet";
  EXPECT_TRUE(rule.IsOut(8.6f, -2.6f, floor)) << "kept up in the air, far past the end";
  EXPECT_FALSE(rule.IsOut(0, -3.6f, floor));
}

}  // namespace
