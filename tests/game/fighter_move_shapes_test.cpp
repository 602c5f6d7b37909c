// What the moves do to the body, in a headless fight with the real fighter:
// walking covers ground and stops, and each move shapes the body and returns
// it to standing.

#include "tests/game/fight_scene.h"

using game::Character;

namespace {

// One fighter of size 1.15 on the floor, facing right.
class MoveShapes : public testing_support::FightScene {
protected:
  void SetUp() override {
    FightScene::SetUp();
    fighter = &spawn(-5, 1.15f);
    run(1);
  }

  void walk(float direction, double seconds) {
    for (int i = 0; i < std::lround(seconds / Step); ++i) {
      fighter->Movement->Move(direction);
      world.frame(Step);
    }
  }
  float x() const { return fighter->Rigidbody->position().x; }
  engine::Vec2 head() const { return fighter->Limbs->head->transform().position().xy(); }
  float torsoY() const { return fighter->Limbs->torso->transform().position().y; }
  bool standing() const {
    return std::abs(engine::normalizeAngle(fighter->Limbs->torso->transform().rotation())) < 15 &&
           std::abs(fighter->Rigidbody->position().y - fighter->startPosition.y) < 0.15f;
  }

  Character* fighter = nullptr;
};

// Forward: about 3.7 units a second, so the 14-unit arena takes under 4 s.
TEST_F(MoveShapes, WalkingForwardCoversGroundBackwardIsSlowerAndStoppingStandsStill) {
  const float start = x();
  walk(1, 2);
  const float forward = x() - start;
  EXPECT_GT(forward, 6);
  EXPECT_LT(forward, 9);
  fighter->Movement->StopMoving();
  run(0.5);
  EXPECT_LT(fighter->Rigidbody->velocity().length(), 0.2f) << "still within 0.5 s";
  const float before = x();
  walk(-1, 2);
  const float backward = before - x();
  EXPECT_GT(backward, 2);
  EXPECT_LT(backward, forward * 0.8f);
  fighter->Movement->StopMoving();
  run(2);
  EXPECT_TRUE(standing());
}

TEST_F(MoveShapes, HeadbuttCarriesTheHeadForwardAndReturns) {
  const engine::Vec2 before = head();
  float furthest = before.x;
  fighter->Movement->Headbutt();
  for (int i = 0; i < 40; ++i) {
    world.frame(Step);
    furthest = std::max(furthest, head().x);
  }
  EXPECT_GT(furthest - before.x, 0.3f) << "the head goes towards the opponent";
  run(2);
  EXPECT_TRUE(standing());
}

TEST_F(MoveShapes, SplitLowersTheTorsoByAThirdOfItsHeightAndClosingStandsUp) {
  const float standingTorso = torsoY();
  fighter->Movement->Split();
  run(0.8);
  EXPECT_LT(torsoY(), standingTorso - 0.76f * 1.15f / 3);
  fighter->Movement->Unsplit();
  run(2.5);
  EXPECT_TRUE(standing());
}

TEST_F(MoveShapes, ArmbreakSwingsTheForearmDownAndReturns) {
  float highest = -1e9f, lowestAfter = 1e9f;
  const auto& forearm = fighter->Limbs->rightLowerArm;
  fighter->Movement->Armbreaker();
  for (int i = 0; i < 40; ++i) {
    world.frame(Step);
    const float y = forearm->transform().position().y;
    if (i < 15) highest = std::max(highest, y);
    else lowestAfter = std::min(lowestAfter, y);
  }
  EXPECT_GT(highest - lowestAfter, 0.3f) << "raised, then brought down";
  run(2);
  EXPECT_TRUE(standing());
  EXPECT_FALSE(fighter->Movement->IsArmBreaking) << "its clip ends it";
}

}  // namespace

namespace {

TEST_F(MoveShapes, ForwardWalkSwingsAHandToTheOpponentsHeadHeight) {
  Character& opponent = spawn(-2, -1.15f);
  run(1);
  float best = -1e9f;
  for (int i = 0; i < 150; ++i) {
    fighter->Movement->Move(1);
    world.frame(Step);
    const engine::Vec2 target = opponent.Limbs->head->transform().position().xy();
    for (const auto* hand : {fighter->Limbs->leftHand.get(), fighter->Limbs->rightHand.get()}) {
      if (!hand->gameObject().activeInHierarchy()) continue;
      const engine::Vec2 p = hand->transform().position().xy();
      if (std::abs(p.x - target.x) < 0.8f) best = std::max(best, p.y - target.y);
    }
  }
  EXPECT_GT(best, -0.35f) << "an armed hand came within a head's radius of the opponent's head height";
}

}  // namespace
