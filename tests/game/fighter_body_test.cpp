// The fighter's body in a headless fight: it stands, falls when knocked out,
// floats back when revived, and never tangles with itself or its opponent.

#include <random>

#include "game/fighter/movement_joint.h"
#include "tests/game/fight_scene.h"

using engine::Vec2;
using game::Character;

namespace {

// Fighters on the arena floor.
class FighterBody : public testing_support::FightScene {
protected:
  Character& spawn(float x, bool mirrored = false) { return FightScene::spawn(x, mirrored ? -1.0f : 1.0f); }

  static float torsoTilt(const Character& c) {
    return std::abs(engine::normalizeAngle(c.Limbs->torso->transform().rotation()));
  }
  static float headHeight(const Character& c) { return c.Limbs->head->transform().position().y; }
  // Takes the highest linear speed among the bodies under the fighter. Spin is not counted, and a
  // fighter without bodies gives 0.
  static float fastestLimb(const Character& c) {
    float fastest = 0;
    for (auto* body : c.gameObject().getComponentsInChildren<engine::Rigidbody>()) {
      fastest = std::max(fastest, body->velocity().length());
    }
    return fastest;
  }

  // These are non-fatal checks, so one failing run reports every broken condition. The head check
  // adds to the tilt check: a torso can be upright while the head hangs below it.
  void expectStanding(const Character& c, const char* when) {
    EXPECT_LT(torsoTilt(c), 15) << when;
    EXPECT_GT(headHeight(c), c.Limbs->torso->transform().position().y) << when;
    EXPECT_NEAR(c.Rigidbody->position().y, c.startPosition.y, 0.1) << when;
    EXPECT_LT(fastestLimb(c), 0.5f) << when;
  }
};

TEST_F(FighterBody, StandsUprightAndStillForTenSeconds) {
  Character& fighter = spawn(-3);
  run(10);
  expectStanding(fighter, "after 10 s");
  EXPECT_EQ(fighter.skeleton->gameObject().parent(), nullptr) << "the skeleton left the fighter at start";
}

TEST_F(FighterBody, MirroredFighterStandsToo) {
  Character& fighter = spawn(3, true);
  run(10);
  expectStanding(fighter, "mirrored, after 10 s");
}

TEST_F(FighterBody, KnockoutDropsTheHeadAndIsAnnouncedOnce) {
  Character& fighter = spawn(-3);
  run(2);
  const float standingHead = headHeight(fighter);
  int announced = 0;
  Character::OnKnockedOut(world).subscribe(this, [&](Character& c) {
    EXPECT_FALSE(c.IsKnockedOut) << "handlers see the fighter before the flag";
    ++announced;
  });
  fighter.Knockout();
  fighter.Knockout();
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(fighter.IsKnockedOut);
  run(1.5);
  EXPECT_LE(headHeight(fighter), standingHead - 1) << "limp within 1.5 s";
  ASSERT_TRUE(Character::starsPart(world));
  EXPECT_EQ(Character::starsPart(world)->parent(), fighter.gameObject().child(0)) << "the stars ride with the fighter";
  for (auto* drive : fighter.gameObject().getComponentsInChildren<game::MovementJoint2>()) EXPECT_FALSE(drive->enabled());
}

TEST_F(FighterBody, ReviveFloatsBackAnnouncesAndStandsAgain) {
  Character& fighter = spawn(-3);
  run(2);
  fighter.Knockout();
  run(1.5);
  std::vector<std::string> order;
  fighter.OnRevived.subscribe(this, [&] { order.push_back("revived"); });
  Character::OnAnyRevived(world).subscribe(this, [&](Character&) { order.push_back("any revived"); });
  fighter.Revive();
  EXPECT_TRUE(fighter.IsBeingRevived);
  int stepsTaken = 0;
  while (fighter.IsBeingRevived && stepsTaken < steps(3)) {
    world.frame(Step);
    ++stepsTaken;
  }
  EXPECT_FALSE(fighter.IsBeingRevived) << "back within 3 s";
  EXPECT_FALSE(fighter.IsKnockedOut);
  EXPECT_EQ(order, (std::vector<std::string>{"revived", "any revived"}));
  // Knocked out where it stood, it floats only a hair: its limbs swing into
  // the standing pose after it arrives instead of on the way.
  run(2.5);
  expectStanding(fighter, "2.5 s after reviving");
}

TEST_F(FighterBody, NeverCollidesWithItself) {
  Character& fighter = spawn(0);
  const auto colliders = fighter.gameObject().getComponentsInChildren<engine::Collider>(true);
  // Without a minimum count, the loops below would pass on an empty list.
  ASSERT_GE(colliders.size(), 12u);
  for (auto* a : colliders) {
    // Each pair is asked in both orders, so ignoring must be mutual; 12 colliders give 132
    // questions.
    for (auto* b : colliders) {
      if (a != b) {
        EXPECT_TRUE(physics.isIgnoringCollision(*a, *b));
      }
    }
  }
}

TEST_F(FighterBody, TwoFightersNeverPassThroughEachOther) {
  Character& left = spawn(-1.2f);
  Character& right = spawn(1.2f, true);
  run(1);
  // The forces are added again before each frame because one call acts for one step. Checking
  // every step catches a swap at once, even if the fighters would later change back.
  for (int i = 0; i < steps(3); ++i) {
    left.Rigidbody->addForce({4000, 0});
    right.Rigidbody->addForce({-4000, 0});
    world.frame(Step);
    ASSERT_LT(left.Rigidbody->position().x, right.Rigidbody->position().x) << "step " << i;
  }
}

TEST_F(FighterBody, SurvivesTwoHundredKnockoutsImpulsesAndRevives) {
  Character& fighter = spawn(0);
  // The fixed seed repeats the same kicks in each run, so a failure in a given cycle can be
  // reproduced.
  std::mt19937 random(1234);
  std::uniform_real_distribution<float> kick(-6, 6);  // units/s of sudden speed
  const size_t bodies = fighter.gameObject().getComponentsInChildren<engine::Rigidbody>().size();
  for (int cycle = 0; cycle < 200; ++cycle) {
    fighter.Knockout();
    for (auto* body : fighter.gameObject().getComponentsInChildren<engine::Rigidbody>()) {
      // Scaling by mass gives heavy and light bodies the same range of sudden speed. The vertical
      // part is made positive, so kicks go up and not into the floor.
      body->addForce(Vec2{kick(random), std::abs(kick(random))} * body->mass(), engine::ForceMode::Impulse);
    }
    run(0.5);
    fighter.Revive();
    // Stops at the revival or after 150 steps. Running out of time is no failure by itself; the
    // message below tells whether the fighter was still reviving.
    for (int i = 0; i < steps(3) && fighter.IsBeingRevived; ++i) world.frame(Step);
    const auto all = fighter.gameObject().getComponentsInChildren<engine::Rigidbody>();
    ASSERT_EQ(all.size(), bodies) << "cycle " << cycle;
    for (auto* body : all) {
      const Vec2 p = body->position();
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "cycle " << cycle;
      // The floor spans x from -7 to 7 and y from -4 to -3. Bodies may therefore go past its ends,
      // but one that sinks below its underside fails.
      ASSERT_TRUE(std::abs(p.x) < 12 && p.y > FloorTop - 1 && p.y < 12)
          << "cycle " << cycle << ": " << body->gameObject().name() << " at " << p.x << ", " << p.y << "; main body at "
          << fighter.Rigidbody->position().x << ", " << fighter.Rigidbody->position().y
          << (fighter.IsBeingRevived ? ", still reviving" : "");
    }
  }
}

TEST_F(FighterBody, TorsoColliderCoversHalfTheWayInNineSteps) {
  Character& fighter = spawn(0);
  run(0.1);
  // With a target height of 0.9, a halfway mark of 1.75 means a start height of 2.6. The height
  // must still be above the mark after eight steps and below it after the ninth.
  fighter.SetColliderSize({0.75f, 0.9f});
  world.runFrames(8, Step);
  EXPECT_GT(fighter.capsuleCollider->size().y, 1.75f);
  world.frame(Step);
  EXPECT_LT(fighter.capsuleCollider->size().y, 1.75f);
}

}  // namespace
