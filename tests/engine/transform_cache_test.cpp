// Kept world placements against ones worked out afresh from the local values,
// after the changes that must make them stale.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/world.h"

using engine::GameObject;
using engine::Placement;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {

// Climbs to the top by recursion and multiplies each parent's placement onto the left of the
// child's, so for the hand it is ((Placement{} * root) * arm) * hand. It reads local values and
// never calls worldPlacement(), so a stale cache cannot slip into the expected value.
Placement fresh(const GameObject& o) {
  const Placement parent = o.parent() ? fresh(*o.parent()) : Placement{};
  const Transform& t = o.transform();
  return parent * Placement::fromLocal(t.localPosition(), t.localRotation(), t.localScale());
}

// The fields are compared exactly, not within a tolerance. That works as long as the kept
// placement comes from the same products in the same grouping as fresh(); another grouping could
// round differently and fail here without any cache being stale.
void expectSame(const Placement& a, const Placement& b, const std::string& what) {
  EXPECT_EQ(a.m00, b.m00) << what;
  EXPECT_EQ(a.m01, b.m01) << what;
  EXPECT_EQ(a.m10, b.m10) << what;
  EXPECT_EQ(a.m11, b.m11) << what;
  EXPECT_EQ(a.tx, b.tx) << what;
  EXPECT_EQ(a.ty, b.ty) << what;
  EXPECT_EQ(a.tz, b.tz) << what;
  EXPECT_EQ(a.sz, b.sz) << what;
}

// root - arm - hand, and a second root.
struct Tree {
  // The world has to be declared first: the references below are initialised from it in order, and
  // arm and hand take the address of the member above them.
  engine::World world;
  GameObject& root = world.createObject("root");
  GameObject& arm = world.createObject("arm", &root);
  GameObject& hand = world.createObject("hand", &arm);
  GameObject& other = world.createObject("other");

  // The arm's uneven scale sits between a turned root and a turned hand, so the hand's matrix is
  // more than one turn and one scale, and a factor left out or applied in the wrong order changes
  // the result.
  Tree() {
    root.transform().setLocalPosition({1, 2, 0.5f});
    root.transform().setLocalRotation(30);
    arm.transform().setLocalPosition({0.5f, 0});
    arm.transform().setLocalRotation(-45);
    arm.transform().setLocalScale({2, 1, 1});
    hand.transform().setLocalPosition({0, 1, 1});
    hand.transform().setLocalRotation(10);
    other.transform().setLocalPosition({-3, 0});
    other.transform().setLocalRotation(90);
  }
  std::array<GameObject*, 4> all() { return {&root, &arm, &hand, &other}; }
};

struct CacheCase {
  // A plain function pointer: the lambdas in the table convert to it because they capture nothing,
  // and work on the Tree they are handed.
  const char* name;
  void (*change)(Tree&);
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const CacheCase& c, std::ostream* out) { *out << c.name; }

class CachedPlacement : public ::testing::TestWithParam<CacheCase> {};

TEST_P(CachedPlacement, EqualsTheOneWorkedOutAfresh) {
  Tree t;
  for (GameObject* o : t.all()) o->transform().worldPlacement();  // every cache filled
  GetParam().change(t);
  // All four objects are checked, not just the changed one, so a change that fails to reach a
  // descendant shows as well.
  for (GameObject* o : t.all()) {
    expectSame(o->transform().worldPlacement(), fresh(*o), o->name());
    EXPECT_EQ(o->transform().rotation(), fresh(*o).rotationDeg()) << o->name();
  }
}

const CacheCase cacheCases[] = {
    {"RootMoved", [](Tree& t) { t.root.transform().setLocalPosition({4, -1}); }},
    {"RootTurned", [](Tree& t) { t.root.transform().setLocalRotation(120); }},
    {"RootMirrored", [](Tree& t) { t.root.transform().setLocalScale({-1, 1, 1}); }},
    {"ArmScaled", [](Tree& t) { t.arm.transform().setLocalScale({1, 3, 2}); }},
    {"HandPlacedInTheWorld",
     [](Tree& t) {
       // Both setters take world values and rewrite the hand's local ones through the arm's
       // placement; fresh() then builds on those rewritten values.
       t.hand.transform().setPosition({5, 5, 0});
       t.hand.transform().setRotation(200);
     }},
    {"HandPosedUnderAMirroredRoot",
     [](Tree& t) {
       // The mirror comes first, with no read in between. Turning the pose into local values
       // therefore needs the arm's placement after the mirror, while the one cached by the test is
       // from before it.
       t.root.transform().setLocalScale({-1, 1, 1});
       t.hand.transform().setWorldPose({-2, 3}, 75);
     }},
    {"ArmMovedUnderTheOtherRoot", [](Tree& t) { t.arm.setParent(&t.other); }},
    {"ArmMovedUnderTheOtherRootAsItStood", [](Tree& t) { t.arm.setParent(&t.other, false); }},
    {"HandMovedToTheTop", [](Tree& t) { t.hand.setParent(nullptr); }},
    // Only the local scale changes: position and turn come out as they were.
    {"OtherMovedUnderAScaledRootWhereItStands",
     [](Tree& t) {
       // With the root at the origin, unturned and scaled by 2, a child at the origin keeps local
       // position 0 and turn 0, while its local scale goes from 1 to 0.5 to look the same.
       t.root.transform().setLocalPosition({0, 0});
       t.root.transform().setLocalRotation(0);
       t.root.transform().setLocalScale({2, 2, 1});
       t.other.transform().setLocalPosition({0, 0});
       t.other.transform().setLocalRotation(0);
       // Fills the cache again after the setters above, so that the change of parent alone has to
       // make it stale.
       t.other.transform().worldPlacement();
       t.other.setParent(&t.root);
     }},
    {"OtherMovedUnderTheHandThenTheRootTurned",
     [](Tree& t) {
       // The chain is now root, arm, hand, other. The root's turn must reach the last of them
       // through a link made after the caches were first filled.
       t.other.setParent(&t.hand);
       t.root.transform().setLocalRotation(-60);
     }},
    {"RootMovedThenArmTurned",
     [](Tree& t) {
       // This case and the next make the same two changes in opposite orders with no read between
       // them, so the second change meets objects that the first has already made stale.
       t.root.transform().setLocalPosition({-2, 3});
       t.arm.transform().setLocalRotation(100);
     }},
    {"ArmTurnedThenRootMoved",
     [](Tree& t) {
       t.arm.transform().setLocalRotation(100);
       t.root.transform().setLocalPosition({-2, 3});
     }},
    // A read between two changes fills the caches below the first one again;
    // the second must still reach them.
    {"ReadBetweenTwoChanges",
     [](Tree& t) {
       t.root.transform().setLocalPosition({0, 7});
       t.hand.transform().position();
       t.arm.transform().setLocalRotation(15);
     }},
};
INSTANTIATE_TEST_SUITE_P(Transform, CachedPlacement, ::testing::ValuesIn(cacheCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct PoseCase {
  const char* name;
  Vec3 parentScale;
  float parentRotation;
};

void PrintTo(const PoseCase& c, std::ostream* out) { *out << c.name; }

class WorldPose : public ::testing::TestWithParam<PoseCase> {};

// The physics writes bodies back with setWorldPose: it must leave exactly the
// local values that setPosition and then setRotation leave.
TEST_P(WorldPose, LeavesWhatSettingPositionThenRotationLeaves) {
  const PoseCase& c = GetParam();
  engine::World world;
  // Builds a parent and child with the same values at each call, so the two ways of setting the
  // pose start from equal states. The returned reference stays usable because the world owns the
  // object.
  auto child = [&](const char* name) -> Transform& {
    GameObject& parent = world.createObject(name);
    parent.transform().setLocalPosition({0.3f, -1.7f, 2});
    parent.transform().setLocalRotation(c.parentRotation);
    parent.transform().setLocalScale(c.parentScale);
    GameObject& o = world.createObject("child", &parent);
    o.transform().setLocalPosition({1.1f, 0.4f, 0.25f});
    o.transform().setLocalRotation(33);
    return o.transform();
  };
  Transform& posed = child("posed");
  Transform& set = child("set");
  const Vec2 position{2.5f, -0.75f};
  const float degrees = -161.3f;
  posed.setWorldPose(position, degrees);
  // setWorldPose takes no depth, so the present world depth is handed back here to keep the two
  // ways comparable.
  set.setPosition({position.x, position.y, set.position().z});
  set.setRotation(degrees);
  // Exact equality again: setWorldPose may take a shorter way, but not one that rounds
  // differently.
  EXPECT_EQ(posed.localPosition(), set.localPosition());
  EXPECT_EQ(posed.localRotation(), set.localRotation());
  expectSame(posed.worldPlacement(), set.worldPlacement(), "world");
}

const PoseCase poseCases[] = {
    {"PlainParent", {1, 1, 1}, 0},
    {"TurnedParent", {1, 1, 1}, 140},
    {"ScaledParent", {2, 0.5f, 3}, -20},
    {"MirroredParent", {-1, 1, 1}, 65},
};
INSTANTIATE_TEST_SUITE_P(Transform, WorldPose, ::testing::ValuesIn(poseCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
