// The refusal and timing rules of the fighter's moves: the pushes they
// schedule and the animation parameters they set.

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
  // The base set-up comes first because spawn() and the world belong to it, and the controller is
  // filled in before the fighter is spawned with its address.
  void SetUp() override {
    FightScene::SetUp();

    clip.length = 1;
    clip.loop = true;
    // The fixture keeps its own handle to the authored behaviour, so a test can look at it after
    // the animator has entered the state.
    punch = std::make_shared<game::PunchStateBehaviour>();
    // The tests read several of these parameters back by name, so a name must match the one the
    // moves write. The exact spelling matters here.
    controller.parameters = {{"Go", engine::ParameterKind::Trigger}, {"Back", engine::ParameterKind::Trigger},
                             {"ReviveTrigger", engine::ParameterKind::Trigger},
                             {"HorizontalFloat", engine::ParameterKind::Float},
                             {"LastMoveDirectionFloat", engine::ParameterKind::Float},
                             {"TimeSinceStoppedMovingFloat", engine::ParameterKind::Float},
                             {"SplitBool", engine::ParameterKind::Bool}, {"HasPunchedBool", engine::ParameterKind::Bool},
                             {"HeadbuttTrigger", engine::ParameterKind::Trigger},
                             {"ArmbreakerTrigger", engine::ParameterKind::Trigger}};
    // Both states point to the one looping clip, which is a member of the fixture and so outlives
    // the test body. The two differ only in the behaviour that Punch carries.
    controller.states = {{"Idle", &clip, 1, {}}, {"Punch", &clip, 1, {punch}}};
    controller.transitions = {{"Idle", "Punch", {{"Go", engine::ConditionMode::If, 0}}, false, 1, 0},
                              {"Punch", "Idle", {{"Back", engine::ConditionMode::If, 0}}, false, 1, 0}};

    fighter = &spawn(-2, 1.15f, &controller);
    moves = fighter->Movement;
    world.runFrames(50, Step);  // standing, and past the first split cool-down
  }

  // Counts the entries of the scene's force controller whichever body they push. Entries can also
  // be cancelled, so a test that wants one move's pushes takes the difference between two counts
  // with no frame in between.
  size_t pushes() const { return forces->entries.size(); }

  // The fixture's fighter, or a right-side one facing left for a negative scale.
  Character& fighterOfScale(float scale) {
    // An exact comparison of floats is enough, because the tables and the spawn in SetUp() use the
    // same literal 1.15f. A scale of -1.15 differs and brings in a second fighter at x = 2, away
    // from the one at x = -2.
    if (scale == fighter->Movement->Scale()) return *fighter;
    Character& mirrored = spawn(2, scale, &controller);
    // The new fighter needs the same 50 steps of 0.02 s as the first. One second exceeds the split
    // cool-down of 0.8 s, so a case that begins with Split() is accepted for it too.
    world.runFrames(50, Step);
    return mirrored;
  }

  engine::AnimationClip clip;
  engine::AnimatorController controller;
  std::shared_ptr<game::PunchStateBehaviour> punch;
  // The world owns the fighter and its movement; these are plain pointers for the length of one
  // test.
  Character* fighter = nullptr;
  CharacterMovement* moves = nullptr;
};

// The split is followed by 10 + 29 = 39 steps, 0.78 s, and one more makes 0.80 s. On scaled time
// the last step would reach only 0.2 + 30 × 0.005 = 0.35 s, so the accepted split shows that the
// cool-down runs on real time.
TEST_F(FighterMoves, SplitCoolDownRunsOnRealTimeAcrossAnUnsplit) {
  moves->Split();
  ASSERT_TRUE(moves->IsSplitting);
  world.runFrames(10, Step);
  // Ending the split here means the next Split() is refused by the cool-down and not because a
  // split is still in progress. It also shows that the wait is counted from the split, not from
  // its end.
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
  // The walk gives the split something to stop; otherwise the checks on IsMoving and
  // movementVelocity would pass without it doing anything.
  moves->Move(1);
  // Read before the split replaces it with 1000, so that Unsplit() can be checked against the
  // fighter's own value instead of a number repeated here.
  const float legGain = fighter->Limbs->lowerLegs[0]->getComponent<game::MovementJoint2>()->force;
  moves->Split();
  EXPECT_FALSE(moves->IsMoving);
  EXPECT_EQ(moves->movementVelocity, 0);
  EXPECT_EQ(fighter->Limbs->lowerLegs[0]->getComponent<game::MovementJoint2>()->force, 1000);
  // No frame runs in this test, so it is the target size that is checked, as set by the call
  // itself, not a collider that has reached it.
  EXPECT_EQ(fighter->targetTorsoColliderSize, fighter->physicsSettings->splitCapsuleColliderSize);
  EXPECT_TRUE(fighter->animator->getBool("SplitBool"));
  moves->Unsplit();
  EXPECT_EQ(fighter->Limbs->lowerLegs[0]->getComponent<game::MovementJoint2>()->force, legGain);
  EXPECT_EQ(fighter->targetTorsoColliderVerticalOffset, fighter->physicsSettings->defaultVerticalOffset);
}

// A push as the moves schedule it on the main body.
struct Push {
  Vec2 force;
  float duration, delay;
};

struct PushCase {
  const char* name;
  float scale;
  // Brings the fighter into the state the case is about. Pushes it schedules itself are not
  // compared.
  std::function<void(CharacterMovement&, Character&)> before;
  std::function<void(CharacterMovement&)> command;
  std::vector<Push> pushes;  // scheduled by the command, in order; none when it is refused
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure, where it would otherwise dump the bytes of the struct.
void PrintTo(const PushCase& c, std::ostream* out) { *out << c.name; }

class MovePushes : public FighterMoves, public ::testing::WithParamInterface<PushCase> {};

TEST_P(MovePushes, AreScheduledOnlyWhenTheMoveIsAccepted) {
  Character& subject = fighterOfScale(GetParam().scale);
  GetParam().before(*subject.Movement, subject);
  // Counted after the preparation, so its pushes drop out. In PunchDuringAHeadbutt the head-butt
  // has already added one entry; the refused punch adds none, and the difference is 0.
  const size_t before = pushes();
  GetParam().command(*subject.Movement);
  const std::vector<Push>& expected = GetParam().pushes;
  // This has to be an ASSERT: the loop below indexes entries from the old count on, and would read
  // past the end if fewer had been added.
  ASSERT_EQ(pushes() - before, expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const game::BodyForceControllerEntry& entry = forces->entries[before + i];
    EXPECT_EQ(entry.rb.get(), subject.Rigidbody) << "push " << i;
    // The tolerance absorbs float rounding in the products with the size, such as 3300 × 1.15 =
    // 3795.
    EXPECT_NEAR(entry.force.x, expected[i].force.x, 0.05f) << "push " << i;
    EXPECT_NEAR(entry.force.y, expected[i].force.y, 0.05f) << "push " << i;
    EXPECT_FLOAT_EQ(entry.duration, expected[i].duration) << "push " << i;
    EXPECT_FLOAT_EQ(entry.delay, expected[i].delay) << "push " << i;
  }
}

const auto nothing = [](CharacterMovement&, Character&) {};
// The table below sees this lambda, but inside the fixture's tests the name punch means the member
// that holds the state behaviour.
const auto punch = [](CharacterMovement& m) { m.Punch(); };
const auto armbreak = [](CharacterMovement& m) { m.Armbreaker(); };
const auto headbutt = [](CharacterMovement& m) { m.Headbutt(); };
const auto split = [](CharacterMovement& m) { m.Split(); };
const auto unsplit = [](CharacterMovement& m) { m.Unsplit(); };
// The same calls as the commands above, in the form that a preparation step needs: it is also
// given the fighter.
const auto headbutting = [](CharacterMovement& m, Character&) { m.Headbutt(); };
const auto splitting = [](CharacterMovement& m, Character&) { m.Split(); };
// Sets the flag alone and starts no revive, so a refusal can come from nothing else a revive would
// change.
const auto beingRevived = [](CharacterMovement&, Character& c) { c.IsBeingRevived = true; };

// Forward is +x for the fixture's fighter of size 1.15 and −x for a
// right-side one; the head-butt's numbers are the body tuning's.
const PushCase pushCases[] = {
    {"Punch", 1.15f, nothing, punch, {{{3300 * 1.15f, 0}, 0.2f, 0.4f}}},
    {"PunchOfARightSideFighter", -1.15f, nothing, punch, {{{-3300 * 1.15f, 0}, 0.2f, 0.4f}}},
    {"PunchDuringAHeadbutt", 1.15f, headbutting, punch, {}},
    {"PunchWhileBeingRevived", 1.15f, beingRevived, punch, {}},
    {"Armbreak", 1.15f, nothing, armbreak, {{{3300 * 1.15f, 0}, 0.2f, 0.4f}}},
    {"ArmbreakOfARightSideFighter", -1.15f, nothing, armbreak, {{{-3300 * 1.15f, 0}, 0.2f, 0.4f}}},
    {"SecondArmbreak", 1.15f, [](CharacterMovement& m, Character&) { m.Armbreaker(); }, armbreak, {}},
    {"ArmbreakAfterStopArmbreaker", 1.15f,
     [](CharacterMovement& m, Character&) {
       // The second call must clear what makes SecondArmbreak a refusal. The push of this first
       // armbreak is scheduled before the count and is not compared.
       m.Armbreaker();
       m.StopArmbreaker();
     },
     armbreak, {{{3300 * 1.15f, 0}, 0.2f, 0.4f}}},
    {"ArmbreakWhileBeingRevived", 1.15f, beingRevived, armbreak, {}},
    {"Headbutt", 1.15f, nothing, headbutt, {{{1900 * 1.15f, 3750}, 0.3f, 0}}},
    {"HeadbuttOfARightSideFighter", -1.15f, nothing, headbutt, {{{-1900 * 1.15f, 3750}, 0.3f, 0}}},
    {"SecondHeadbutt", 1.15f, headbutting, headbutt, {}},
    {"Split", 1.15f, nothing, split, {{{0, -11000}, 0.2f, 0.2f}}},
    {"SplitDuringAHeadbutt", 1.15f, headbutting, split, {}},
    {"SplitWhileSplitting", 1.15f, splitting, split, {}},
    {"Unsplit", 1.15f, splitting, unsplit, {{{1000 * 1.15f, 9300}, 0.28f, 0}}},
    {"UnsplitOfARightSideFighter", -1.15f, splitting, unsplit, {{{-1000 * 1.15f, 9300}, 0.28f, 0}}},
    {"UnsplitWithoutASplit", 1.15f, nothing, unsplit, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MovePushes, ::testing::ValuesIn(pushCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// LastMoveDirection is on the screen (it picks the overhand strike);
// Horizontal is in the fighter's own frame, scaled by its size.
struct DirectionCase {
  const char* name;
  // The expected horizontal value is the screen direction times the signed scale: a right-side
  // fighter walking left gives -1 × -1.15 = 1.15, which is forward.
  float scale, screenDirection, horizontal;
};

void PrintTo(const DirectionCase& c, std::ostream* out) { *out << c.name; }

class WalkDirection : public FighterMoves, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(WalkDirection, SetsTheAnimationsDirections) {
  const DirectionCase& c = GetParam();
  Character& subject = fighterOfScale(c.scale);
  subject.Movement->Move(c.screenDirection);
  // The parameters are read without running a frame, so Move() and StopMoving() must write them
  // directly.
  EXPECT_EQ(subject.animator->getFloat(CharacterMovement::LastMoveDirectionFloat), c.screenDirection);
  EXPECT_FLOAT_EQ(subject.animator->getFloat(CharacterMovement::HorizontalFloat), c.horizontal);
  subject.Movement->StopMoving();
  EXPECT_EQ(subject.animator->getFloat(CharacterMovement::LastMoveDirectionFloat), c.screenDirection)
      << "kept after stopping";
  EXPECT_EQ(subject.animator->getFloat(CharacterMovement::HorizontalFloat), 0);
}

const DirectionCase directionCases[] = {
    {"LeftSideForward", 1.15f, 1, 1.15f},
    {"LeftSideBackingAway", 1.15f, -1, -1.15f},
    {"RightSideForward", -1.15f, -1, 1.15f},
    {"RightSideBackingAway", -1.15f, 1, -1.15f},
};

INSTANTIATE_TEST_SUITE_P(Cases, WalkDirection, ::testing::ValuesIn(directionCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Ten steps after the stop make 0.2 s. Twenty more at half speed add 20 × 0.01 = 0.2 s, which
// gives 0.4 s. The 25 steps of walking before the stop are not counted.
TEST_F(FighterMoves, TimeSinceStoppedMovingCountsScaledTimeFromTheLastStop) {
  auto since = [&] { return fighter->animator->getFloat(CharacterMovement::TimeSinceStoppedMovingFloat); };
  moves->Move(1);
  world.runFrames(25, Step);
  moves->StopMoving();
  world.runFrames(10, Step);
  EXPECT_NEAR(since(), 0.2f, 1e-4);
  world.time().setTimeScale(0.5f);
  world.runFrames(20, Step);
  EXPECT_NEAR(since(), 0.4f, 1e-4) << "slow motion counts slower";
  world.time().setTimeScale(1);
  // A walk that starts and stops within one frame is enough to restart the count: five steps later
  // it reads 0.1 s, not 0.5 s.
  moves->Move(1);
  moves->StopMoving();
  world.runFrames(5, Step);
  EXPECT_NEAR(since(), 0.1f, 1e-4) << "from the latest stop";
}

TEST_F(FighterMoves, HasPunchedIsSetByAPunchAndClearedByStopping) {
  auto punched = [&] { return fighter->animator->getBool(CharacterMovement::HasPunchedBool); };
  EXPECT_FALSE(punched());
  moves->Punch();
  EXPECT_TRUE(punched());
  moves->StopMoving();
  EXPECT_FALSE(punched());
  // The flag was cleared just above, so if it stays false now, the punch refused during the
  // head-butt has not touched it.
  moves->Headbutt();
  moves->Punch();
  EXPECT_FALSE(punched()) << "a refused punch";
}

TEST_F(FighterMoves, MoveIsIgnoredDuringAHeadbuttUntilItEndsAfterASecond) {
  moves->Headbutt();
  moves->Move(1);
  EXPECT_FALSE(moves->IsMoving);
  // 49 steps are 0.98 s and two more make 1.02 s. The checks lie on both sides of the one-second
  // end and avoid the step at exactly 1 s, where rounding could decide.
  world.runFrames(49, Step);
  EXPECT_TRUE(moves->IsHeadbutting);
  world.runFrames(2, Step);
  EXPECT_FALSE(moves->IsHeadbutting) << "ends by itself after 1 s of scaled time";
  moves->Move(1);
  EXPECT_TRUE(moves->IsMoving);
}

TEST_F(FighterMoves, KnockedOutFighterOnlyStops) {
  // The fighter is already walking when it is knocked out, so the checks cover both the end of
  // that walk and the refusal of a new one.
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
  // Accepted because SetUp() has waited out the cool-down. Its push has a delay of 0.2 s, so it is
  // still pending one step of 0.02 s later, when leaving the state removes it along with the
  // punch's own two.
  moves->Split();  // a pending split push
  EXPECT_EQ(pushes(), 3u);
  fighter->animator->setTrigger("Back");
  world.frame(Step);
  EXPECT_EQ(fighter->animator->currentState(), "Idle");
  EXPECT_EQ(pushes(), 0u);
}

}  // namespace
