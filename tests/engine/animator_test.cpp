// The animation state machine: parameters and conditions, triggers spent by
// the transition that uses them, exit times, the any-state source, clips
// posing children, blending across a transition, and clip events.

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/draw/sprite.h"
#include "engine/log/log.h"
#include "engine/register_types.h"

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::ClipProperty;
using engine::ConditionMode;
using engine::Curve;
using engine::ParameterKind;

namespace {

class Counter : public engine::Component {
public:
  int hits = 0;
  void Hit() { ++hits; }
};

// Writes down when its state is entered and left, with the animator's object.
class Watcher : public engine::StateBehaviourOf<Watcher> {
public:
  static inline std::vector<std::string> seen;
  std::string lastEntered;  // kept between entry and exit, per copy
  void onStateEnter(Animator& animator) override {
    lastEntered = animator.gameObject().name();
    seen.push_back("enter " + lastEntered);
  }
  void onStateExit(Animator&) override { seen.push_back("exit " + lastEntered); }
};

// A rig: an object with a child "arm", animated by a small controller:
// Idle (arm at 0°) → Swing (arm 0° to 90° over 1 s, an event at 0.5 s) on the
// trigger "Swing"; Swing → Idle at its end; any state → Down when "Fall" is set.
class AnimatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::registerEngineTypes();
    engine::typeRegistry().component<Counter>("AnimatorCounter").op("Hit", &Counter::Hit);
    idle.length = 1;
    idle.loop = true;
    idle.curves = {{"arm", ClipProperty::Rotation, Curve::constant(0)}};
    swing.length = 1;
    swing.curves = {{"arm", ClipProperty::Rotation, Curve::linear(0, 0, 1, 90)}};
    swing.events = {{0.5f, "Hit"}};
    down.length = 1;
    down.curves = {{"arm", ClipProperty::Rotation, Curve::constant(-45)},
                   {"arm", ClipProperty::ColorG, Curve::constant(0)}};
    controller.parameters = {{"Swing", ParameterKind::Trigger}, {"Fall", ParameterKind::Bool},
                             {"Speed", ParameterKind::Float}};
    auto watcher = std::make_shared<Watcher>();
    controller.states = {{"Idle", &idle, 1, {}}, {"Swing", &swing, 1, {watcher}}, {"Down", &down, 1, {}}};
    controller.transitions = {
        {"Idle", "Swing", {{"Swing", ConditionMode::If, 0}}, false, 1, 0},
        {"Swing", "Idle", {}, true, 1, 0},
        {"Any", "Down", {{"Fall", ConditionMode::If, 0}}, false, 1, 0.5f},
        {"Down", "Idle", {{"Fall", ConditionMode::IfNot, 0}, {"Speed", ConditionMode::Greater, 2}}, false, 1, 0},
    };
    rig = &world.createObject("rig");
    arm = &world.createObject("arm", rig);
    arm->addComponent<engine::Sprite>();
    counter = &rig->addComponent<Counter>();
    // Authored fields are in place before creation, as when a template is copied.
    rig->setActive(false);
    animator = &rig->addComponent<Animator>();
    animator->controller = &controller;
    rig->setActive(true);
    world.frame(0);
  }

  float armAngle() const { return arm->transform().localRotation(); }
  void run(int frames, double dt = 0.1) { world.runFrames(frames, dt); }

  AnimationClip idle, swing, down;
  AnimatorController controller;
  engine::World world;
  engine::GameObject* rig = nullptr;
  engine::GameObject* arm = nullptr;
  Counter* counter = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndHoldsThePose) {
  EXPECT_EQ(animator->currentState(), "Idle");
  run(5);
  EXPECT_FLOAT_EQ(armAngle(), 0);
}

TEST_F(AnimatorTest, TriggerIsSpentByTheTransitionThatUsesIt) {
  animator->setTrigger("Swing");
  EXPECT_TRUE(animator->isTriggerSet("Swing"));
  run(1);
  EXPECT_EQ(animator->currentState(), "Swing");
  EXPECT_FALSE(animator->isTriggerSet("Swing"));
  run(4);  // 0.5 s into the swing
  EXPECT_NEAR(armAngle(), 45, 1e-3);
}

TEST_F(AnimatorTest, ExitTimeReturnsToIdleAtTheClipsEnd) {
  animator->setTrigger("Swing");
  run(10);  // 0.9 s of swing after the frame that entered it
  EXPECT_EQ(animator->currentState(), "Swing");
  run(2);
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, EventFiresOnceWhenItsTimeIsCrossed) {
  animator->setTrigger("Swing");
  run(4);
  EXPECT_EQ(counter->hits, 0);
  run(2);
  EXPECT_EQ(counter->hits, 1);
  run(20);
  EXPECT_EQ(counter->hits, 1) << "back in idle, the swing's event stays quiet";
}

TEST_F(AnimatorTest, AnyStateTransitionBlendsOverItsDuration) {
  animator->setTrigger("Swing");
  run(5);  // 0.5 s into the swing
  animator->setBool("Fall", true);
  world.frame(0.1);  // transition starts; swing at 0.6 s (54°), blended a fifth of the way to −45°
  EXPECT_TRUE(animator->isInTransition());
  EXPECT_NEAR(armAngle(), 54 * 0.8f + -45 * 0.2f, 1e-2);
  run(4);
  EXPECT_FALSE(animator->isInTransition());
  EXPECT_EQ(animator->currentState(), "Down");
  EXPECT_FLOAT_EQ(armAngle(), -45);
  EXPECT_FLOAT_EQ(arm->getComponent<engine::Sprite>()->color.g, 0) << "colour curves tint the sprite";
  run(5);
  EXPECT_EQ(animator->currentState(), "Down") << "an any-state transition does not restart its own target";
}

TEST_F(AnimatorTest, EveryConditionOfATransitionMustHold) {
  animator->setBool("Fall", true);
  run(6);
  animator->setBool("Fall", false);
  animator->setFloat("Speed", 1);
  run(2);
  EXPECT_EQ(animator->currentState(), "Down");
  animator->setFloat("Speed", 3);
  run(1);
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, PausedTimeHoldsTheClip) {
  animator->setTrigger("Swing");
  run(3);
  const float angle = armAngle();
  world.time().setTimeScale(0);
  run(10);
  EXPECT_FLOAT_EQ(armAngle(), angle);
}

TEST_F(AnimatorTest, StateBehavioursHearEntryAndExitEachAnimatorWithItsOwnCopy) {
  Watcher::seen.clear();
  engine::GameObject& other = world.createObject("other");
  other.setActive(false);
  auto& second = other.addComponent<Animator>();
  second.controller = &controller;
  other.setActive(true);
  animator->setTrigger("Swing");
  second.setTrigger("Swing");
  run(2);
  EXPECT_EQ(Watcher::seen, (std::vector<std::string>{"enter rig", "enter other"}));
  animator->setBool("Fall", true);
  run(6);
  EXPECT_EQ(Watcher::seen.back(), "exit rig") << "the rig's copy remembers its own entry";
  run(10);
  EXPECT_EQ(Watcher::seen.back(), "exit other");
}

TEST_F(AnimatorTest, UnknownParameterIsReportedNotCreated) {
  animator->setFloat("Nope", 2);
  EXPECT_EQ(animator->getFloat("Nope"), 0);
}

// An id is found once: a name the controller lacks, or has as another kind,
// is reported then, naming the object and the parameter, and every call
// through the id it gave does nothing.
TEST_F(AnimatorTest, AnIdForAMissingParameterWarnsOnceAndSetsNothing) {
  struct Case {
    const char* name;
    ParameterKind kind;
    const char* warning;
  };
  const Case cases[] = {
      {"Nope", ParameterKind::Float, "animator of \"rig\" has no Float parameter \"Nope\""},
      {"Fall", ParameterKind::Trigger, "animator of \"rig\" has no Trigger parameter \"Fall\""},
      {"Speed", ParameterKind::Bool, "animator of \"rig\" has no Bool parameter \"Speed\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    const Animator::ParameterId id = animator->parameterId(c.name, c.kind);
    EXPECT_FALSE(id.valid());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines().front().find(c.warning), std::string::npos) << log.lines().front();
    animator->setFloat(id, 5);
    animator->setBool(id, true);
    animator->setTrigger(id);
    run(3);
    EXPECT_EQ(log.lines().size(), 1u) << "warned again: " << log.lines().back();
    EXPECT_EQ(animator->getFloat(id), 0);
  }
  EXPECT_FALSE(animator->getBool("Fall"));
  EXPECT_EQ(animator->getFloat("Speed"), 0);
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, ATriggerSetThroughItsIdIsSpentByTheTransition) {
  const Animator::ParameterId swingTrigger = animator->parameterId("Swing", ParameterKind::Trigger);
  const Animator::ParameterId fall = animator->parameterId("Fall", ParameterKind::Bool);
  animator->setTrigger(swingTrigger);
  EXPECT_TRUE(animator->isTriggerSet(swingTrigger));
  run(1);
  EXPECT_EQ(animator->currentState(), "Swing");
  EXPECT_FALSE(animator->isTriggerSet(swingTrigger));
  animator->setBool(fall, true);
  run(6);
  EXPECT_EQ(animator->currentState(), "Down");
  EXPECT_TRUE(animator->getBool(fall)) << "a bool is not spent";
  animator->resetTrigger(swingTrigger);
  EXPECT_FALSE(animator->isTriggerSet("Swing"));
}

// A condition on a parameter the controller lacks reads as 0, as it always
// has, and is reported when the animator wakes.
TEST_F(AnimatorTest, AConditionOnAMissingParameterIsReportedWhenTheAnimatorWakes) {
  AnimatorController broken = controller;
  broken.transitions.push_back({"Idle", "Down", {{"Tumble", ConditionMode::If, 0}}, false, 1, 0});
  engine::LogCapture log;
  engine::GameObject& other = world.createObject("other");
  other.setActive(false);
  auto& second = other.addComponent<Animator>();
  second.controller = &broken;
  other.setActive(true);
  EXPECT_TRUE(log.contains("animator of \"other\": the transition from \"Idle\" to \"Down\" tests the parameter "
                           "\"Tumble\" that its controller lacks"));
  run(3);
  EXPECT_EQ(second.currentState(), "Idle") << "a missing parameter reads as 0";
}

TEST_F(AnimatorTest, PartsDetachedFromTheRigStillFollowTheClip) {
  arm->setParent(nullptr);
  animator->setTrigger("Swing");
  run(6);
  EXPECT_NEAR(armAngle(), 54, 1e-3);
}

}  // namespace
