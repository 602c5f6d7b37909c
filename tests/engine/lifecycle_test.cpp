// The exact order of lifecycle callbacks across creation, activation,
// enabling, destruction and scene loads.

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/journal.h"

using engine::GameObject;
using engine::World;
using testing_support::journal;
using testing_support::makeRecorderTree;
using testing_support::Recorder;

namespace {

// Shorter than the 0.02 s fixed step, so a world's first frame of this length runs no step and the
// second, at 0.033 s in total, runs one.
constexpr double Frame = 1.0 / 60.0;

struct LifecycleCase {
  const char* name;
  std::function<void(World&)> scenario;
  std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const LifecycleCase& c, std::ostream* out) { *out << c.name; }

// The active flag is set on the detached prototype, before the copy is made, so an inactive tree
// enters the world without having had a callback. The prototype dies on return; the reference is
// to the world's own instance.
GameObject& spawn(World& world, bool active = true, std::vector<std::string> children = {"C"}) {
  auto prototype = makeRecorderTree("P", children);
  prototype->setActive(active);
  return world.instantiate(*prototype);
}

// The "| " prefix keeps marks apart from the "name.callback" lines, so an expected list also shows
// between which actions a callback came.
void mark(const char* text) { journal().push_back(std::string("| ") + text); }

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, CallbacksComeInOrder) {
  testing_support::registerTestTypes();
  // The journal is static and still holds the lines of earlier tests.
  journal().clear();
  {
    // The world dies at the end of this block, before the comparison, so the callbacks of its
    // teardown are in the journal after "| end".
    World world;
    GetParam().scenario(world);
    mark("end");
  }
  EXPECT_EQ(journal(), GetParam().expected);
}

const LifecycleCase cases[] = {
    {"InstantiateActive",
     [](World& w) {
       spawn(w);
       mark("frame");
       w.frame(Frame);
     },
     {"P.awake", "P.enable", "C.awake", "C.enable", "| frame", "P.start", "C.start", "| end", "P.disable",
      "C.disable", "P.destroy", "C.destroy"}},
    {"InstantiateInactiveThenActivate",
     [](World& w) {
       GameObject& p = spawn(w, false);
       w.frame(Frame);
       mark("activate");
       p.setActive(true);
       w.frame(Frame);
     },
     {"| activate", "P.awake", "P.enable", "C.awake", "C.enable", "P.start", "C.start", "| end", "P.disable",
      "C.disable", "P.destroy", "C.destroy"}},
    {"NeverActiveObjectGetsNoDestroy",
     [](World& w) { spawn(w, false); },
     {"| end"}},
    {"DeactivateParentDisablesChildren",
     [](World& w) {
       GameObject& p = spawn(w);
       w.frame(Frame);
       mark("off");
       p.setActive(false);
       mark("on");
       p.setActive(true);
       w.frame(Frame);
     },
     {"P.awake", "P.enable", "C.awake", "C.enable", "P.start", "C.start", "| off", "P.disable", "C.disable",
      "| on", "P.enable", "C.enable", "| end", "P.disable", "C.disable", "P.destroy", "C.destroy"}},
    {"InactiveChildWaitsForItsOwnActivation",
     [](World& w) {
       GameObject& p = spawn(w);
       mark("child off");
       // Only the child's own flag goes off here. The parent's round trip below therefore logs P
       // alone, and C.enable waits for the child's flag. No frame runs, so no start appears.
       p.child(0)->setActive(false);
       p.setActive(false);
       p.setActive(true);
       mark("child on");
       p.child(0)->setActive(true);
     },
     {"P.awake", "P.enable", "C.awake", "C.enable", "| child off", "C.disable", "P.disable", "P.enable",
      "| child on", "C.enable", "| end", "P.disable", "C.disable", "P.destroy", "C.destroy"}},
    {"DisableOneComponent",
     [](World& w) {
       GameObject& p = spawn(w, true, {});
       w.frame(Frame);
       mark("disable");
       p.getComponent<Recorder>()->setEnabled(false);
       // The repeated call changes nothing: one P.disable is expected, not two.
       p.getComponent<Recorder>()->setEnabled(false);
       mark("enable");
       p.getComponent<Recorder>()->setEnabled(true);
     },
     {"P.awake", "P.enable", "P.start", "| disable", "P.disable", "| enable", "P.enable", "| end", "P.disable",
      "P.destroy"}},
    {"DisabledAtCreationStartsWhenEnabled",
     [](World& w) {
       auto prototype = makeRecorderTree("P", {});
       // A disabled component still gets awake on instantiation; enable and start wait until it is
       // switched on.
       prototype->getComponent<Recorder>()->setEnabled(false);
       GameObject& p = w.instantiate(*prototype);
       w.frame(Frame);
       mark("enable");
       p.getComponent<Recorder>()->setEnabled(true);
       w.frame(Frame);
     },
     {"P.awake", "| enable", "P.enable", "P.start", "| end", "P.disable", "P.destroy"}},
    {"DestroyDuringUpdateWaitsForTheEndOfTheFrame",
     [](World& w) {
       GameObject& p = spawn(w);
       w.frame(Frame);
       // P asks for its destruction in update, yet C still gets update and late in the same frame;
       // both go only afterwards. Recording is on for C alone, so P's own frame callbacks stay
       // silent.
       p.getComponent<Recorder>()->destroyObjectInUpdate = true;
       p.child(0)->getComponent<Recorder>()->recordFrames = true;
       mark("frame");
       w.frame(Frame);
       mark("after");
       w.frame(Frame);
     },
     {"P.awake", "P.enable", "C.awake", "C.enable", "P.start", "C.start", "| frame", "C.step", "C.update",
      "C.late", "P.disable", "C.disable", "P.destroy", "C.destroy", "| after", "| end"}},
    {"DestroyWithDelayUsesScaledTime",
     [](World& w) {
       GameObject& p = spawn(w, true, {});
       w.destroy(p, 0.5);
       w.time().setTimeScale(0.5f);
       // At half speed 59 frames make 59/60 * 0.5 = 0.492 s, short of the 0.5 s delay. Two more
       // make 0.508 s, which avoids resting the test on frame 60, where the sum is 0.5 give or
       // take rounding.
       w.runFrames(59, Frame);  // 0.49 s of game time
       mark("one more second of real time");
       w.runFrames(2, Frame);
     },
     {"P.awake", "P.enable", "P.start", "| one more second of real time", "P.disable", "P.destroy", "| end"}},
    {"SecondSingletonDestroysItselfAtCreation",
     [](World& w) {
       auto prototype = makeRecorderTree("P", {"C"});
       // Set on the prototype, it reaches the copy before its awake. P then gets no enable and so
       // no disable, and the child gets no callback at all.
       prototype->getComponent<Recorder>()->destroyObjectInAwake = true;
       w.instantiate(*prototype);
       w.frame(Frame);
     },
     {"P.awake", "P.destroy", "| end"}},
    {"AddComponentToActiveObjectCreatesItAtOnce",
     [](World& w) {
       GameObject& o = w.createObject("O");
       o.addComponent<Recorder>();
       mark("frame");
       w.frame(Frame);
     },
     {"O.awake", "O.enable", "| frame", "O.start", "| end", "O.disable", "O.destroy"}},
    {"FirstPerFrameCallbacksComeAfterStartInTheNextFrame",
     [](World& w) {
       GameObject& p = spawn(w, true, {});
       p.getComponent<Recorder>()->recordFrames = true;
       // One whole fixed step, so P.step already shows in the first frame, after start and before
       // update.
       w.frame(0.02);
     },
     {"P.awake", "P.enable", "P.start", "P.step", "P.update", "P.late", "| end", "P.disable", "P.destroy"}},
    {"PerFrameCallbacksKeepCreationOrderAsComponentsComeAndGo",
     [](World& w) {
       GameObject& p = spawn(w);
       for (GameObject* o : {&p, p.child(0)}) o->getComponent<Recorder>()->recordFrames = true;
       w.frame(0.02);
       mark("child off, Q added");
       p.child(0)->setActive(false);
       w.createObject("Q").addComponent<Recorder>().recordFrames = true;
       w.frame(0.02);
       mark("child on, P's recorder destroyed");
       p.child(0)->setActive(true);
       w.destroy(*p.getComponent<Recorder>());
       w.frame(0.02);
       mark("after");
       w.frame(0.02);
     },
     {"P.awake", "P.enable", "C.awake", "C.enable", "P.start", "C.start", "P.step", "C.step", "P.update",
      "C.update", "P.late", "C.late", "| child off, Q added", "C.disable", "Q.awake", "Q.enable", "Q.start",
      "P.step", "Q.step", "P.update", "Q.update", "P.late", "Q.late", "| child on, P's recorder destroyed",
      "C.enable", "P.step", "C.step", "Q.step", "P.update", "C.update", "Q.update", "P.late", "C.late", "Q.late",
      "P.disable", "P.destroy", "| after", "C.step", "Q.step", "C.update", "Q.update", "C.late", "Q.late", "| end",
      "C.disable", "C.destroy", "Q.disable", "Q.destroy"}},
    {"ApplicationPauseReachesEnabledComponents",
     [](World& w) {
       GameObject& p = spawn(w);
       // C gets neither pause nor resume while disabled, and at the end only destroy, since its
       // disable has already been logged.
       p.child(0)->getComponent<Recorder>()->setEnabled(false);
       mark("background");
       w.applicationPause(true);
       w.applicationPause(false);
     },
     {"P.awake", "P.enable", "C.awake", "C.enable", "C.disable", "| background", "P.pause", "P.resume", "| end",
      "P.disable", "P.destroy", "C.destroy"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Lifecycle, ::testing::ValuesIn(cases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(LifecycleReferences, ReadAsNotAliveAfterTheFrameOfTheirDestruction) {
  World world;
  GameObject& p = spawn(world);
  engine::Ref<GameObject> object = &p;
  // Refers to a component on the child, to show that destroying the parent also ends references
  // further down the tree.
  engine::Ref<Recorder> child = p.child(0)->getComponent<Recorder>();
  world.destroy(p);
  EXPECT_TRUE(object) << "asked between frames, it lives to the end of the next one";
  world.frame(Frame);
  EXPECT_FALSE(object);
  EXPECT_FALSE(child);
  EXPECT_TRUE(world.roots().empty());
}

TEST(LifecycleReferences, DestroyedComponentLeavesItsObject) {
  World world;
  GameObject& p = spawn(world, true, {});
  engine::Ref<Recorder> recorder = p.getComponent<Recorder>();
  // Takes away the component only; p stays in the world, so its reference may still be used after
  // the frame.
  world.destroy(*recorder);
  world.frame(Frame);
  EXPECT_FALSE(recorder);
  EXPECT_EQ(p.componentCount(), 0u);
}

}  // namespace
