// The time scale eased along its curve on real time: the slow motion of a
// knockout, pause and resume, and changes that must not divide by zero or
// overwrite a pause set straight on the clock.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "game/core/time_controller.h"
#include "game/register_types.h"

namespace {

class TimeScale : public ::testing::Test {
protected:
  static constexpr double Frame = 0.01;

  void SetUp() override {
    game::registerTypes();
    controller = &world.createObject("time").addComponent<game::TimeController>();
    world.frame(Frame);
  }

  float scale() const { return world.time().timeScale(); }
  // Frames of real time until `seconds` have passed.
  void runReal(double seconds) { world.runFrames(static_cast<int>(std::lround(seconds / Frame)), Frame); }

  engine::World world;
  game::TimeController* controller = nullptr;
};

TEST_F(TimeScale, AKnockoutSlowsToAQuarterThenSnapsBackAfterASecondOfGameTime) {
  controller->ChangeTimeScale(0.25f, 0.2f, 1);
  runReal(0.1);
  EXPECT_GT(scale(), 0.25f);
  EXPECT_LT(scale(), 1);
  runReal(0.11);
  EXPECT_FLOAT_EQ(scale(), 0.25f);
  // One second of game time: the ease, then a quarter speed, about 3.7 s of real time.
  const double called = world.time().unscaledTime() - 0.21;
  float before = scale();
  while (scale() < 1 && world.time().unscaledTime() < called + 10) {
    before = scale();
    world.frame(Frame);
  }
  EXPECT_NEAR(world.time().unscaledTime() - called, 3.7, 0.1);  // 0.2 s of ease at about 0.6, then 0.25
  EXPECT_FLOAT_EQ(before, 0.25f) << "the reset lands in one frame: the change had run its course";
  EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(TimeScale, APauseStopsTheGameAndAResumeRunsItAtFullSpeedAtOnce) {
  controller->ChangeTimeScale(0, 0.25f);
  runReal(0.26);
  EXPECT_FLOAT_EQ(scale(), 0);
  const double gameTime = world.time().time();
  runReal(1);
  EXPECT_DOUBLE_EQ(world.time().time(), gameTime) << "nothing runs while paused";
  controller->ResetTimeScale();
  world.frame(Frame);
  EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(TimeScale, AQuickResumeRisesAlongWhatIsLeftOfThePausesSchedule) {
  controller->ChangeTimeScale(0, 0.25f);
  runReal(0.1);
  const float paused = scale();
  EXPECT_LT(paused, 1);
  controller->ResetTimeScale();
  runReal(0.05);
  EXPECT_GT(scale(), paused);
  EXPECT_LT(scale(), 1);
  runReal(0.12);
  EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(TimeScale, AnOvershootingCurveIsClampedBetweenTheTwoScales) {
  controller->setTimeScaleCurve.keys = {{0, 0, 0, 8}, {1, 1, 8, 0}};  // swings past both ends
  controller->ChangeTimeScale(0.5f, 0.5f);
  for (int i = 0; i < 60; ++i) {
    world.frame(Frame);
    EXPECT_GE(scale(), 0.5f);
    EXPECT_LE(scale(), 1);
  }
}

// No length to divide by: the change lands at once, and a reset before any
// change is just full speed.
TEST_F(TimeScale, ChangesOfNoLengthLandAtOnce) {
  controller->ResetTimeScale();
  world.frame(Frame);
  EXPECT_FLOAT_EQ(scale(), 1);
  controller->ChangeTimeScale(0.5f, 0);
  world.frame(Frame);
  EXPECT_FLOAT_EQ(scale(), 0.5f);
  EXPECT_FALSE(controller->isChangingTimeScale);
}

// The pause panel sets the clock straight; a slow motion still easing must not undo it.
TEST_F(TimeScale, APauseSetStraightOnTheClockHoldsAgainstAChangeInFlight) {
  controller->ChangeTimeScale(0.25f, 0.2f);
  runReal(0.05);
  world.time().setTimeScale(0);
  runReal(0.3);
  EXPECT_FLOAT_EQ(scale(), 0);
  EXPECT_FALSE(controller->isChangingTimeScale);
}

// A knockout lands in a physics step, before the frame's updates: so does this blow.
class Blow : public engine::Component {
public:
  game::TimeController* time = nullptr;
  double hold = 0;
  bool armed = false;

protected:
  void fixedUpdate() override {
    if (std::exchange(armed, false)) time->ChangeTimeScaleAfterHold(hold, 0.25f, 0.2f, 1);
  }
};

// A hit-stop holds the clock still, then pays the held time back: from then on
// the game clock reads what it reads without the hold, and the reset to full
// speed comes in the same frame, at any steady frame rate.
TEST(HitStop, HoldsTheClockThenMakesItUpSoTheResetComesAsWithoutIt) {
  game::registerTypes();
  engine::typeRegistry().component<Blow>("Blow");
  struct Case {
    double hold, frame;
  };
  for (const Case c : {Case{0.06, 1.0 / 60}, Case{0.07, 1.0 / 60}, Case{0.1, 1.0 / 60}, Case{0.06, 0.02},
                       Case{0.07, 1.0 / 144}}) {
    SCOPED_TRACE(testing::Message() << "hold " << c.hold << " s at frames of " << c.frame << " s");
    engine::World held, plain;
    auto arm = [&c](engine::World& world, double hold) {
      engine::GameObject& object = world.createObject("time");
      auto& blow = object.addComponent<Blow>();
      blow.time = &object.addComponent<game::TimeController>();
      blow.hold = hold;
      world.runFrames(10, c.frame);
      blow.armed = true;
      while (blow.armed) world.frame(c.frame);  // up to the frame of the blow: its first physics step
    };
    arm(held, c.hold);
    arm(plain, 0);
    const double blow = held.time().unscaledTime(), atBlow = held.time().time();
    int frames = 1;
    while (held.time().unscaledTime() - blow + c.frame < c.hold - 1e-9) {
      held.frame(c.frame);
      plain.frame(c.frame);
      ++frames;
      EXPECT_EQ(held.time().time(), atBlow) << "the clock runs during the hold, frame " << frames;
    }
    EXPECT_GT(frames, 1);
    int heldReset = -1, plainReset = -1;
    for (int f = frames; f < static_cast<int>(6 / c.frame); ++f) {
      held.frame(c.frame);
      plain.frame(c.frame);
      const double since = held.time().unscaledTime() - blow;
      if (since >= 0.5 && since < 0.5 + c.frame) {
        EXPECT_FLOAT_EQ(held.time().timeScale(), 0.25f) << "a quarter speed half a second after the blow";
        EXPECT_NEAR(held.time().time(), plain.time().time(), 1e-6) << "the held time made up";
      }
      if (since < 1) continue;  // the pay-back runs at full speed too
      if (heldReset < 0 && held.time().timeScale() == 1) heldReset = f;
      if (plainReset < 0 && plain.time().timeScale() == 1) plainReset = f;
    }
    EXPECT_GT(plainReset, 0);
    EXPECT_EQ(heldReset, plainReset) << "the reset a second of game time after the blow";
  }
}
}  // namespace
