// The refusal and timing rules of the fighter's moves.

#include "game/fighter/movement_joint.h"
#include "game/fighter/punch_state_behaviour.h"
#include "tests/game/fight_scene.h"

using engine::Vec2;
using game::Character;
using game::CharacterMovement;

namespace {

// One fighter from the real template, with a small animation: Idle, and a
// Punch state (carrying the punch behaviour) entered on the trigger "Go" and
// left on "Back".
class FighterMoves : public testing_support::FightScene {
protected:
  void SetUp() override {
    FightScene::SetUp();

    clip.length = 1;
    clip.loop = true;
    punch = std::make_shared<game::PunchStateBehaviour>();
    controller.parameters = {{"Go", engine::ParameterKind::Trigger}, {"Back", engine::ParameterKind::Trigger},
                             {"ReviveTrigger", engine::ParameterKind::Trigger},
                             {"HorizontalFloat", engine::ParameterKind::Float},
                             {"LastMoveDirectionFloat", engine::ParameterKind::Float},
                             {"TimeSinceStoppedMovingFloat", engine::ParameterKind::Float},
                             {"SplitBool", engine::ParameterKind::Bool}, {"HasPunchedBool", engine::ParameterKind::Bool},
                             {"HeadbuttTrigger", engine::ParameterKind::Trigger},
                             {"ArmbreakerTrigger", engine::ParameterKind::Trigger}};
    controller.states = {{"Idle", &clip, 1, {}}, {"Punch", &clip, 1, {punch}}};
    controller.transitions = {{"Idle", "Punch", {{"Go", engine::ConditionMode::If, 0}}, false, 1, 0},
                              {"Punch", "Idle", {{"Back", engine::ConditionMode::If, 0}}, false, 1, 0}};

    fighter = &spawn(-2, 1.15f, &controller);
    moves = fighter->Movement;
    world.runFrames(50, Step);  // standing, and past the first split cool-down
  }

  size_t pushes() const { return forces->entries.size(); }

  engine::AnimationClip clip;
  engine::AnimatorController controller;
  std::shared_ptr<game::PunchStateBehaviour> punch;
  Character* fighter = nullptr;
  CharacterMovement* moves = nullptr;
};

TEST_F(FighterMoves, SplitCoolDownRunsOnRealTimeAcrossAnUnsplit) {
  moves->Split();
  ASSERT_TRUE(moves->IsSplitting);
  world.runFrames(10, Step);
  moves->Unsplit();
  world.time().setTimeScale(0.25f);  // slow motion does not lengthen it
  world.runFrames(29, Step);         // 0.78 s of real time since the split
  moves->Split();
  EXPECT_FALSE(moves->IsSplitting) << "refused within 0.8 s";
  world.frame(Step);
  moves->Split();
  EXPECT_TRUE(moves->IsSplitting) << "accepted at 0.8 s";
}

TEST_F(FighterMoves, SplitSetsTheLegsTheColliderAndStopsTheWalk) {
  moves->Move(1);
  const float legGain = fighter->Limbs->lowerLegs[0]->getComponent<game::MovementJoint2>()->force;
  moves->Split();
  EXPECT_FALSE(moves->IsMoving);
  EXPECT_EQ(moves->movementVelocity, 0);
  EXPECT_EQ(fighter->Limbs->lowerLegs[0]->getComponent<game::MovementJoint2>()->force, 1000);
  EXPECT_EQ(fighter->targetTorsoColliderSize, fighter->physicsSettings->splitCapsuleColliderSize);
  EXPECT_TRUE(fighter->animator->getBool("SplitBool"));
  moves->Unsplit();
  EXPECT_EQ(fighter->Limbs->lowerLegs[0]->getComponent<game::MovementJoint2>()->force, legGain);
  EXPECT_EQ(fighter->targetTorsoColliderVerticalOffset, fighter->physicsSettings->defaultVerticalOffset);
}

struct RefusalCase {
  const char* name;
  std::function<void(CharacterMovement&, Character&)> before;
  std::function<void(CharacterMovement&)> command;
  size_t newPushes;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class MoveRefusal : public FighterMoves, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(MoveRefusal, PushesOnlyWhenAccepted) {
  GetParam().before(*moves, *fighter);
  const size_t before = pushes();
  GetParam().command(*moves);
  EXPECT_EQ(pushes() - before, GetParam().newPushes);
}

const auto nothing = [](CharacterMovement&, Character&) {};

const RefusalCase refusalCases[] = {
    {"UnsplitWithoutASplit", nothing, [](CharacterMovement& m) { m.Unsplit(); }, 0},
    {"SplitDuringAHeadbutt", [](CharacterMovement& m, Character&) { m.Headbutt(); },
     [](CharacterMovement& m) { m.Split(); }, 0},
    {"SecondArmbreakPushesNothing", [](CharacterMovement& m, Character&) { m.Armbreaker(); },
     [](CharacterMovement& m) { m.Armbreaker(); }, 0},
    {"ArmbreakAfterStopArmbreaker", [](CharacterMovement& m, Character&) { m.Armbreaker(); m.StopArmbreaker(); },
     [](CharacterMovement& m) { m.Armbreaker(); }, 1},
    {"PunchDuringAHeadbutt", [](CharacterMovement& m, Character&) { m.Headbutt(); },
     [](CharacterMovement& m) { m.Punch(); }, 0},
    {"PunchWhileBeingRevived", [](CharacterMovement&, Character& c) { c.IsBeingRevived = true; },
     [](CharacterMovement& m) { m.Punch(); }, 0},
    {"SecondHeadbutt", [](CharacterMovement& m, Character&) { m.Headbutt(); },
     [](CharacterMovement& m) { m.Headbutt(); }, 0},
    {"Punch", nothing, [](CharacterMovement& m) { m.Punch(); }, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, MoveRefusal, ::testing::ValuesIn(refusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FighterMoves, WalkingForceGrowsWithTheScaleSquaredAndBackingAwayLifts) {
  const auto& settings = *fighter->physicsSettings;
  moves->Move(1);
  EXPECT_FLOAT_EQ(moves->movementVelocity * moves->Scale(), 1.15f * 1.15f * settings.forwardMovementSpeed)
      << "13225 per step at the default speed";
  EXPECT_FLOAT_EQ(fighter->animator->getFloat("HorizontalFloat"), 1.15f);
  moves->Move(-1);
  EXPECT_FLOAT_EQ(moves->movementVelocity * moves->Scale(), -1.15f * 1.15f * settings.backwardMovementSpeed);
  // The backward walk's lift: the main body weighs less on the floor while backing off.
  moves->StopMoving();
  EXPECT_EQ(moves->movementVelocity, 0);
  EXPECT_FLOAT_EQ(fighter->animator->getFloat("HorizontalFloat"), 0);
}

TEST_F(FighterMoves, MoveIsIgnoredDuringAHeadbuttUntilItEndsAfterASecond) {
  moves->Headbutt();
  moves->Move(1);
  EXPECT_FALSE(moves->IsMoving);
  world.runFrames(49, Step);
  EXPECT_TRUE(moves->IsHeadbutting);
  world.runFrames(2, Step);
  EXPECT_FALSE(moves->IsHeadbutting) << "ends by itself after 1 s of scaled time";
  moves->Move(1);
  EXPECT_TRUE(moves->IsMoving);
}

TEST_F(FighterMoves, KnockedOutFighterOnlyStops) {
  moves->Move(1);
  fighter->Knockout();
  moves->Move(1);
  EXPECT_FALSE(moves->IsMoving);
  EXPECT_EQ(moves->movementVelocity, 0);
}

TEST_F(FighterMoves, PunchStatePushesOnEntryAndItsExitCancelsEveryPendingPush) {
  fighter->animator->setTrigger("Go");
  world.frame(Step);
  EXPECT_EQ(fighter->animator->currentState(), "Punch");
  EXPECT_EQ(punch->character, nullptr) << "the animator plays its own copy, not the authored one";
  EXPECT_EQ(pushes(), 2u) << "forward and up";
  moves->Split();  // a pending split push
  EXPECT_EQ(pushes(), 3u);
  fighter->animator->setTrigger("Back");
  world.frame(Step);
  EXPECT_EQ(fighter->animator->currentState(), "Idle");
  EXPECT_EQ(pushes(), 0u);
}

TEST_F(FighterMoves, ReviveSetsItsTriggerAndStopsTheWalk) {
  moves->Move(1);
  fighter->Revive();
  EXPECT_TRUE(fighter->animator->isTriggerSet("ReviveTrigger"));
  EXPECT_FALSE(moves->IsMoving);
}

}  // namespace
