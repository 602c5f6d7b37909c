// Routines and delayed calls: their clocks, time scale, pauses, stopping and
// what deactivation and destruction do to them.

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/core/world.h"

using engine::World;

namespace {

constexpr double Frame = 0.05;

// Test component whose coroutines each wait in one particular way and then log a word through
// note(), so a test reads which of them finished, and in what order, from events.
class Timer : public engine::Component {
public:
  // Filled in pairs by note(): at[i] is the game time at which events[i] was logged.
  std::vector<std::string> events;
  std::vector<double> at;

  engine::Routine scaled(double seconds) {
    co_await engine::WaitSeconds{seconds};
    note("scaled");
  }
  engine::Routine real(double seconds) {
    co_await engine::WaitRealSeconds{seconds};
    note("real");
  }
  engine::Routine frames(int count) {
    for (int i = 0; i < count; ++i) co_await engine::NextFrame{};
    note("frames");
  }
  // Awaiting another routine holds this one until the inner one has ended, so "scaled" lands
  // between the two outer notes.
  engine::Routine nested() {
    note("outer begins");
    co_await scaled(0.1);
    note("outer ends");
  }
  // Stopping from inside does not cut the coroutine off mid-statement: the note after the call is
  // still logged, and the routine is not resumed after its next co_await.
  engine::Routine stopsItself() {
    stopAllRoutines();
    note("runs on to its next wait");
    co_await engine::NextFrame{};
    note("never");
  }
  // The wait comes first so that the exception is raised inside a later frame and not inside
  // startRoutine, which already runs a routine up to its first wait.
  engine::Routine throws() {
    co_await engine::NextFrame{};
    throw std::runtime_error("broken routine");
  }
  void Ring() { note("ring"); }

private:
  void note(const std::string& what) {
    events.push_back(what);
    at.push_back(world().time().time());
  }
};

class Routines : public ::testing::Test {
protected:
  // Binds the name "Ring" to the method, which is what lets the delayed-call tests schedule it by
  // string. The world owns the component, so timer dangles once a test destroys the object.
  void SetUp() override {
    engine::typeRegistry().component<Timer>("Timer").op("Ring", &Timer::Ring);
    timer = &world.createObject("timer").addComponent<Timer>();
  }
  World world;
  Timer* timer = nullptr;
};

struct ClockCase {
  const char* name;
  float timeScale;
  bool realClock;
  double wait;
  // A value of 1000 equals the loop's cap in the test and stands for a wait that does not end.
  int framesUntilDone;  // frames of 0.05 s of real time
};

void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }

class RoutineClocks : public Routines, public ::testing::WithParamInterface<ClockCase> {};

// Counts frames until the first note. The cap of 1000 keeps the paused case from looping forever,
// since its scaled clock stands still.
TEST_P(RoutineClocks, WaitEndsWhenItsClockHasRunTheTime) {
  const ClockCase& c = GetParam();
  world.time().setTimeScale(c.timeScale);
  timer->startRoutine(c.realClock ? timer->real(c.wait) : timer->scaled(c.wait));
  int frames = 0;
  while (timer->events.empty() && frames < 1000) {
    world.frame(Frame);
    ++frames;
  }
  EXPECT_EQ(frames, c.framesUntilDone);
}

// Expected counts are the wait divided by the clock's advance per frame. At scale 0.25 a frame
// adds 0.05 * 0.25 = 0.0125 s, so 0.5 s takes 40 frames, while the real clock still needs 10.
const ClockCase clockCases[] = {
    {"ScaledAtFullSpeed", 1.0f, false, 0.5, 10},
    {"ScaledInSlowMotion", 0.25f, false, 0.5, 40},
    {"ScaledNeverEndsWhilePaused", 0.0f, false, 0.5, 1000},
    {"RealIgnoresSlowMotion", 0.25f, true, 0.5, 10},
    {"RealRunsDuringAPause", 0.0f, true, 0.5, 10},
    {"ZeroWaitStillWaitsForTheNextFrame", 1.0f, false, 0.0, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, RoutineClocks, ::testing::ValuesIn(clockCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The wait adds up scaled time frame by frame instead of fixing an end at the start. After the
// change each frame gives 0.025 s: 0.5 + 19 * 0.025 = 0.975 is still short, and the twentieth
// frame reaches 1.0.
TEST_F(Routines, TimeScaleChangeDuringAWaitAppliesFromThen) {
  timer->startRoutine(timer->scaled(1.0));
  world.runFrames(10, Frame);  // 0.5 s
  world.time().setTimeScale(0.5f);
  world.runFrames(19, Frame);  // 0.475 s more
  EXPECT_TRUE(timer->events.empty());
  world.frame(Frame);
  EXPECT_EQ(timer->events, std::vector<std::string>{"scaled"});
}

TEST_F(Routines, NextFrameCountsFrames) {
  timer->startRoutine(timer->frames(3));
  world.runFrames(2, Frame);
  EXPECT_TRUE(timer->events.empty());
  world.frame(Frame);
  EXPECT_EQ(timer->events, std::vector<std::string>{"frames"});
}

// Three frames make 0.15 s, enough for the inner 0.1 s wait, and leave open whether the outer
// routine resumes in the same frame as the inner one ends or in the next.
TEST_F(Routines, AwaitedRoutineRunsToItsEndFirst) {
  timer->startRoutine(timer->nested());
  EXPECT_EQ(timer->events, std::vector<std::string>{"outer begins"}) << "runs at once up to its first wait";
  world.runFrames(2, Frame);
  world.frame(Frame);
  EXPECT_EQ(timer->events, (std::vector<std::string>{"outer begins", "scaled", "outer ends"}));
}

// Both waits would end after two frames, so five frames show that stopping by handle removes just
// the first routine.
TEST_F(Routines, StoppedOneByOne) {
  const auto first = timer->startRoutine(timer->scaled(0.1));
  timer->startRoutine(timer->real(0.1));
  timer->stopRoutine(first);
  world.runFrames(5, Frame);
  EXPECT_EQ(timer->events, std::vector<std::string>{"real"});
}

TEST_F(Routines, StoppingItselfTakesEffectAtItsNextWait) {
  timer->startRoutine(timer->stopsItself());
  world.runFrames(3, Frame);
  EXPECT_EQ(timer->events, std::vector<std::string>{"runs on to its next wait"});
}

// In the second half a surviving routine would add another "scaled" after 0.1 s. Reactivating
// before the frames run shows that the routine is gone and not merely suspended.
TEST_F(Routines, DisablingTheComponentKeepsThemButDeactivatingStopsThem) {
  timer->startRoutine(timer->scaled(0.1));
  timer->setEnabled(false);
  world.runFrames(3, Frame);
  EXPECT_EQ(timer->events, std::vector<std::string>{"scaled"});

  timer->startRoutine(timer->scaled(0.1));
  timer->gameObject().setActive(false);
  timer->gameObject().setActive(true);
  world.runFrames(3, Frame);
  EXPECT_EQ(timer->events, std::vector<std::string>{"scaled"}) << "deactivation stopped the second one";
}

// The timer's own active flag is left alone here; losing activity through the parent is enough to
// stop its routines.
TEST_F(Routines, DeactivatingAParentStopsThem) {
  auto& parent = world.createObject("parent");
  timer->gameObject().setParent(&parent);
  timer->startRoutine(timer->frames(1));
  parent.setActive(false);
  parent.setActive(true);
  world.runFrames(3, Frame);
  EXPECT_TRUE(timer->events.empty());
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
  engine::LogCapture log;
  timer->gameObject().setActive(false);
  // Zero is the handle for a routine that was not started.
  EXPECT_EQ(timer->startRoutine(timer->frames(1)), 0u);
  EXPECT_TRUE(log.contains("inactive"));
}

TEST_F(Routines, DestroyingTheObjectEndsThem) {
  timer->startRoutine(timer->frames(2));
  world.frame(Frame);
  world.destroy(timer->gameObject());
  world.runFrames(3, Frame);  // nothing resumes into the freed component
  EXPECT_TRUE(world.roots().empty());
}

// The first routine throws in frame 1. The second, due in frame 2, still finishes, so one
// routine's exception neither leaves world.frame nor stops the others.
TEST_F(Routines, AFailingRoutineIsReportedAndTheFrameGoesOn) {
  engine::LogCapture log;
  timer->startRoutine(timer->throws());
  timer->startRoutine(timer->frames(2));
  world.runFrames(2, Frame);
  EXPECT_TRUE(log.contains("broken routine"));
  EXPECT_EQ(timer->events, std::vector<std::string>{"frames"});
}

// ---- delayed calls by name

TEST_F(Routines, DelayedCallRunsOnScaledTimeEvenWhileInactive) {
  // Half speed gives 0.025 s per frame, and the seven inactive frames count towards the delay:
  // 0.175 s. The eighth frame, run after reactivation, reaches 0.2 s.
  world.time().setTimeScale(0.5f);
  timer->invoke("Ring", 0.2);
  timer->gameObject().setActive(false);
  world.runFrames(7, Frame);  // 0.175 s of game time
  EXPECT_TRUE(timer->events.empty());
  EXPECT_TRUE(timer->isInvoking("Ring"));
  timer->gameObject().setActive(true);
  world.frame(Frame);
  EXPECT_EQ(timer->events, std::vector<std::string>{"ring"});
  EXPECT_FALSE(timer->isInvoking("Ring"));
}

TEST_F(Routines, DelayedCallsWaitDuringAPause) {
  timer->invoke("Ring", 0.1);
  world.time().setTimeScale(0);
  world.runFrames(50, Frame);
  EXPECT_TRUE(timer->events.empty());
  world.time().setTimeScale(1);
  world.runFrames(2, Frame);
  EXPECT_EQ(timer->events.size(), 1u);
}

// Scheduling the same name twice queues two calls and does not replace the first. The later cancel
// removes both pending calls by name, and the 0.25 s that follow would have covered their delays
// of 0.1 and 0.2 s.
TEST_F(Routines, EachScheduledCallRunsAndCancelStopsThemAll) {
  timer->invoke("Ring", 0.1);
  timer->invoke("Ring", 0.1);
  world.runFrames(2, Frame);
  EXPECT_EQ(timer->events.size(), 2u);
  timer->invoke("Ring", 0.1);
  timer->invoke("Ring", 0.2);
  timer->cancelInvoke("Ring");
  world.runFrames(5, Frame);
  EXPECT_EQ(timer->events.size(), 2u);
}

// No frame is run, so the unknown name must be reported by invoke itself and not when the call
// would fall due.
TEST_F(Routines, DelayedCallOfAnUnknownOperationIsReported) {
  engine::LogCapture log;
  timer->invoke("Missing", 0.1);
  EXPECT_TRUE(log.contains("Missing"));
  EXPECT_FALSE(timer->isInvoking("Missing"));
}

TEST_F(Routines, DelayedCallDiesWithItsComponent) {
  timer->invoke("Ring", 0.1);
  world.destroy(timer->gameObject());
  // Three frames make 0.15 s, past the 0.1 s at which the call was due.
  world.runFrames(3, Frame);
  SUCCEED();  // the pending call on a freed component is dropped, not run
}

}  // namespace
