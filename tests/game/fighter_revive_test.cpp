// The revive in a headless fight: what it sets up, how the main body glides
// back to its start, and what it restores on arrival, for a knocked-out
// fighter and for one that never was.

#include <numeric>

#include "game/fighter/movement_joint.h"
#include "tests/game/fight_scene.h"

using engine::Vec2;
using game::Character;

namespace {

// One fighter of size 1.15, standing at its start.
class Revive : public testing_support::FightScene {
protected:
  void SetUp() override {
    FightScene::SetUp();
    fighter = &spawn(-4, 1.15f);
    run(1);
    standing = fighter->Rigidbody->position();
  }

  void walkAway() {
    fighter->Movement->Move(1);
    run(1);
  }

  // Frames until the revive ends, for at most three seconds; false if it did not.
  bool reviveToTheEnd() {
    for (int i = 0; i < steps(3) && fighter->IsBeingRevived; ++i) world.frame(Step);
    return !fighter->IsBeingRevived;
  }

  Vec2 offset() const { return fighter->startPosition.xy() - fighter->Rigidbody->position(); }

  // How each body falls, drags and collides, to compare before and after.
  struct Physique {
    std::vector<float> gravity, drag;
    std::vector<bool> passThrough;
    bool capsuleOn = false;
    bool operator==(const Physique&) const = default;
    friend void PrintTo(const Physique& p, std::ostream* os) {
      *os << "gravity " << ::testing::PrintToString(p.gravity) << ", drag " << ::testing::PrintToString(p.drag)
          << ", pass-through " << ::testing::PrintToString(p.passThrough) << ", capsule on " << p.capsuleOn;
    }
  };
  Physique physique() const {
    Physique p;
    for (auto* body : fighter->gameObject().getComponentsInChildren<engine::Rigidbody>()) {
      p.gravity.push_back(body->gravityScale());
      p.drag.push_back(body->drag());
    }
    for (auto* collider : fighter->gameObject().getComponentsInChildren<engine::Collider>()) {
      p.passThrough.push_back(collider->isTrigger());
    }
    p.capsuleOn = fighter->capsuleCollider->enabled();
    return p;
  }

  Character* fighter = nullptr;
  Vec2 standing;
};

TEST_F(Revive, SetsTheBodyFloatingOnItsDrivesAndStopsTheWalk) {
  walkAway();
  fighter->Knockout();
  run(1);
  fighter->Revive();
  EXPECT_TRUE(fighter->IsBeingRevived);
  EXPECT_TRUE(fighter->animator->isTriggerSet("ReviveTrigger"));
  EXPECT_FALSE(fighter->Movement->IsMoving);
  EXPECT_EQ(fighter->animator->getFloat("HorizontalFloat"), 0);
  EXPECT_EQ(fighter->Rigidbody->velocity(), (Vec2{0, 0}));
  EXPECT_EQ(fighter->Rigidbody->gravityScale(), 0);
  EXPECT_TRUE(fighter->capsuleCollider->isTrigger());
  for (auto* drive : fighter->gameObject().getComponentsInChildren<game::MovementJoint2>()) {
    EXPECT_TRUE(drive->enabled()) << drive->gameObject().name();
  }
  for (auto* limb : fighter->gameObject().getComponentsInChildren<game::Limb>()) {
    EXPECT_TRUE(limb->Collider->isTrigger()) << limb->gameObject().name();
    EXPECT_EQ(limb->Rigidbody->gravityScale(), 0) << limb->gameObject().name();
    EXPECT_EQ(limb->Rigidbody->drag(), fighter->physicsSettings->drag) << limb->gameObject().name();
  }
}

// Far from the start the glide is capped: each step covers the same ground,
// straight towards the start, however far it still is.
TEST_F(Revive, GlidesStraightBackAtACappedSpeed) {
  walkAway();
  fighter->Knockout();
  run(1);
  ASSERT_GT(offset().length(), 3);
  fighter->Revive();
  world.runFrames(5, Step);  // the knockout's own motion gone
  std::vector<float> stepLengths;
  while (fighter->IsBeingRevived && offset().length() > 1 && stepLengths.size() < 200) {
    const Vec2 before = fighter->Rigidbody->position();
    const Vec2 towards = offset() * (1 / offset().length());
    world.frame(Step);
    const Vec2 moved = fighter->Rigidbody->position() - before;
    EXPECT_GT(Vec2::dot(moved, towards), 0.99f * moved.length()) << "off the straight line, step " << stepLengths.size();
    stepLengths.push_back(moved.length());
  }
  ASSERT_GT(stepLengths.size(), 10u);
  const float mean = std::accumulate(stepLengths.begin(), stepLengths.end(), 0.0f) / stepLengths.size();
  for (float length : stepLengths) {
    EXPECT_LE(length, Character::MaxReviveSpeed * Step * 1.001f);
    EXPECT_NEAR(length, mean, 0.05f * mean);
  }
  ASSERT_TRUE(reviveToTheEnd());
  EXPECT_LE(offset().length(), Character::MoveToStartEpsilon + Character::MaxReviveSpeed * Step);
}

TEST_F(Revive, EndsTheMovesInProgressAndGivesTheBodyBackItsWeight) {
  const Physique before = physique();
  const double headbuttAt = world.time().time();
  fighter->Movement->Headbutt();
  fighter->Movement->Armbreaker();
  fighter->Knockout();
  run(0.2);
  fighter->Revive();
  ASSERT_TRUE(reviveToTheEnd());
  ASSERT_LT(world.time().time() - headbuttAt, 1) << "before the head-butt would end by itself";
  EXPECT_FALSE(fighter->IsKnockedOut);
  EXPECT_FALSE(fighter->Movement->IsHeadbutting);
  EXPECT_FALSE(fighter->Movement->IsArmBreaking);
  EXPECT_EQ(physique(), before);
}

TEST_F(Revive, OfAFighterNeverKnockedOutGlidesBackAndStands) {
  walkAway();
  int revived = 0;
  fighter->OnRevived.subscribe(this, [&] { ++revived; });
  const Physique walking = physique();
  fighter->Revive();
  ASSERT_TRUE(reviveToTheEnd());
  EXPECT_FALSE(fighter->IsKnockedOut);
  EXPECT_EQ(revived, 1);
  EXPECT_EQ(physique(), walking);
  run(2);
  EXPECT_NEAR(fighter->Rigidbody->position().x, standing.x, 0.3f);
  EXPECT_NEAR(fighter->Rigidbody->position().y, standing.y, 0.02f);
  EXPECT_LT(std::abs(engine::normalizeAngle(fighter->Limbs->torso->transform().rotation())), 15);
}

}  // namespace
