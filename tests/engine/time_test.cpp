// Frame timing: clocks, time scale, the frame-delta clamp and fixed steps.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/engine/journal.h"

using engine::World;

namespace {

// Records what the world's clock shows from inside each fixed step, where it differs from what the
// frame shows outside.
class StepCounter : public engine::Component {
public:
  int steps = 0;
  std::vector<double> stepTimes;
  std::vector<double> stepDeltas;

protected:
  void fixedUpdate() override {
    ++steps;
    stepTimes.push_back(world().time().time());
    stepDeltas.push_back(world().time().deltaTime());
  }
};

struct TimingCase {
  const char* name;
  float timeScale;
  std::vector<double> deltas;
  int steps;
  double scaledTime;
  double lastScaledDelta;
};

void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }

class FrameTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(FrameTiming, StepsAndClocksFollowTheScaledTime) {
  engine::typeRegistry().component<StepCounter>("StepCounter");
  const TimingCase& c = GetParam();
  World world;
  auto& counter = world.createObject("clock").addComponent<StepCounter>();
  world.frame(0);  // runs the start, no time passes
  world.time().setTimeScale(c.timeScale);
  double real = 0;
  for (double d : c.deltas) {
    world.frame(d);
    real += std::max(0.0, d);
  }
  EXPECT_EQ(counter.steps, c.steps);
  EXPECT_NEAR(world.time().time(), c.scaledTime, 1e-9);
  EXPECT_NEAR(world.time().deltaTime(), c.lastScaledDelta, 1e-9);
  EXPECT_NEAR(world.time().unscaledTime(), real, 1e-9);
  EXPECT_NEAR(world.time().unscaledDeltaTime(), std::max(0.0, c.deltas.back()), 1e-9);
}

// Steps are the whole multiples of 0.02 s in the scaled time. A frame clamped to 1/3 s holds 16 of
// them (16.67 cut down). In ClampBeforeScale, 1/3 * 0.25 = 1/12 s gives 4; scaling first would
// leave 0.25 s, below the clamp, and give 12.
const TimingCase timingCases[] = {
    {"FullSpeed", 1.0f, std::vector<double>(10, 0.01), 5, 0.1, 0.01},
    {"FiftyExactStepsDoNotDrift", 1.0f, std::vector<double>(50, 0.02), 50, 1.0, 0.02},
    {"SixtyHertzFrames", 1.0f, std::vector<double>(60, 1.0 / 60), 50, 1.0, 1.0 / 60},
    {"QuarterSpeed", 0.25f, std::vector<double>(8, 0.02), 2, 0.04, 0.005},
    {"Paused", 0.0f, std::vector<double>(100, 0.02), 0, 0.0, 0.0},
    {"LongFrameIsClampedToAThird", 1.0f, {1.0}, 16, 1.0 / 3, 1.0 / 3},
    {"ClampBeforeScale", 0.25f, {1.0}, 4, 1.0 / 12, 1.0 / 12},
    {"NegativeDeltaCountsAsNone", 1.0f, {-0.5}, 0, 0.0, 0.0},
};

INSTANTIATE_TEST_SUITE_P(Cases, FrameTiming, ::testing::ValuesIn(timingCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A plain TEST, so it does not use the FrameTiming class; the parameterised tests run under the
// name Cases/FrameTiming.
TEST(FrameTiming, InsideAStepNowIsTheStepsOwnTime) {
  engine::typeRegistry().component<StepCounter>("StepCounter");
  World world;
  auto& counter = world.createObject("clock").addComponent<StepCounter>();
  world.frame(0);
  world.frame(0.07);  // three steps: 0.02, 0.04, 0.06
  ASSERT_EQ(counter.steps, 3);
  EXPECT_NEAR(counter.stepTimes[0], 0.02, 1e-9);
  EXPECT_NEAR(counter.stepTimes[2], 0.06, 1e-9);
  for (double d : counter.stepDeltas) EXPECT_DOUBLE_EQ(d, 0.02);
  EXPECT_NEAR(world.time().time(), 0.07, 1e-9) << "outside the steps the frame's time shows again";
  // 0.07 s leaves 0.01 s after three steps, and this frame fills it up to one more step of 0.02 s.
  world.frame(0.01);
  EXPECT_EQ(counter.steps, 4) << "the leftover 0.01 carries over";
}

TEST(FrameTiming, NegativeTimeScaleIsHeldAtZero) {
  World world;
  world.time().setTimeScale(-2);
  EXPECT_EQ(world.time().timeScale(), 0.0f);
}

// Every phase of one frame, as seen by a system and a component.
std::vector<std::string> phases;

class PhaseProbe : public engine::Component {
protected:
  void start() override { phases.push_back("start"); }
  void fixedUpdate() override { phases.push_back("step"); }
  void update() override {
    phases.push_back("update");
    // Without the flag every update would start a further routine. Started in the first frame's
    // update, it waits for the next frame, so "routine" appears in the second frame alone.
    if (!routineStarted) {
      routineStarted = true;
      startRoutine(waitAFrame());
    }
  }
  void lateUpdate() override { phases.push_back("late"); }
  void onDestroy() override { phases.push_back("destroy"); }

private:
  engine::Routine waitAFrame() {
    co_await engine::NextFrame{};
    phases.push_back("routine");
  }
  bool routineStarted = false;
};

// Logs into the same list as PhaseProbe, so the order between the system's hooks and the
// component's is visible.
class PhaseSystem : public engine::FrameSystem {
public:
  void beginFrame(World&) override { phases.push_back("input"); }
  void physicsStep(World&, double step) override {
    EXPECT_DOUBLE_EQ(step, 0.02);
    phases.push_back("physics");
  }
  void lateFrame(World&) override { phases.push_back("animation"); }
  void draw(World& world) override {
    phases.push_back("draw");
    // Asks for the destruction during the second draw. "destroy" comes after "draw" in the list,
    // so the component is still there while drawing runs. front() relies on the probe being a root
    // object.
    if (world.time().frameCount() == 2) world.destroy(*world.roots().front());
  }
};

TEST(FrameOrder, PhasesRunInTheirFixedOrder) {
  engine::typeRegistry().component<PhaseProbe>("PhaseProbe");
  // The list is global to the file's tests, so it is emptied before use.
  phases.clear();
  // Declared before the world so that it is destroyed after it; the world is handed the system by
  // reference until removeSystem.
  PhaseSystem system;
  World world;
  world.addSystem(system);
  world.createObject("probe").addComponent<PhaseProbe>();
  // A frame of 0.02 s holds exactly one fixed step, which gives one "step" and "physics" pair per
  // frame.
  world.frame(0.02);
  world.frame(0.02);
  const std::vector<std::string> expected = {
      "input", "start", "step", "physics", "update", "late", "animation", "draw",
      "input", "step", "physics", "update", "routine", "late", "animation", "draw", "destroy"};
  EXPECT_EQ(phases, expected);
  world.removeSystem(system);
}

}  // namespace
