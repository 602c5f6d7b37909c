// Transforms through parent chains, re-parenting, instantiation with
// reference remapping, look-ups and calls by name.

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/core/world.h"
#include "tests/engine/journal.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

namespace {

// Compares x and y alone, so a caller that cares about z checks it separately; the label tells
// which check failed, since the reported line is in here.
void expectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

// Scale applies first, then rotation, then position: the child's (1, 0) doubles to (2, 0), turns
// by 90 degrees to (0, 2) and moves by (2, 1) to (2, 3). The turns add up, 90 + 30 = 120.
TEST(Transform, WorldPlacementComposesTheParentChain) {
  World world;
  GameObject& parent = world.createObject("parent");
  parent.transform().setLocalPosition({2, 1});
  parent.transform().setLocalRotation(90);
  parent.transform().setLocalScale({2, 2, 1});
  GameObject& child = world.createObject("child", &parent);
  child.transform().setLocalPosition({1, 0});
  child.transform().setLocalRotation(30);

  expectNear(child.transform().position().xy(), {2, 3}, "rotated and scaled offset");
  EXPECT_NEAR(child.transform().rotation(), 120, 1e-4);
  expectNear(child.transform().lossyScale(), {2, 2}, "scale");
  expectNear(child.transform().inverseTransformPoint(child.transform().transformPoint({0.5f, -1})), {0.5f, -1},
             "round trip");
  expectNear(child.transform().right(), {std::cos(120 * engine::DegToRad), std::sin(120 * engine::DegToRad)},
             "right follows the rotation");

  // The setter takes a world position, so the local one has to be solved backwards through the
  // parent: (0, 0) less (2, 1) is (-2, -1), turned back by 90 degrees (-1, 2), halved (-0.5, 1).
  child.transform().setPosition({0, 0});
  expectNear(child.transform().position().xy(), {0, 0}, "world position set through the parent");
  child.transform().setRotation(-45);
  // Compared without normalizing, so the angle must read back as -45 and not as 315.
  EXPECT_NEAR(child.transform().rotation(), -45, 1e-4);
}

// Why the turn flips: 30 degrees points along (cos 30, sin 30), which the parent's x scale of -1
// turns into (-cos 30, sin 30). The same direction comes from an x scale of -1 with a turn of -30,
// and that is the pair reported.
TEST(Transform, MirroredParentFlipsPositionsAndTurns) {
  World world;
  GameObject& fighter = world.createObject("fighter");
  fighter.transform().setLocalScale({-1, 1, 1});
  GameObject& hand = world.createObject("hand", &fighter);
  hand.transform().setLocalPosition({1, 0});
  hand.transform().setLocalRotation(30);

  expectNear(hand.transform().position().xy(), {-1, 0}, "mirrored offset");
  EXPECT_NEAR(hand.transform().rotation(), -30, 1e-4) << "a mirrored turn goes the other way";
  expectNear(hand.transform().lossyScale(), {-1, 1}, "mirroring shows as negative x scale");
  hand.transform().setRotation(10);
  EXPECT_NEAR(hand.transform().rotation(), 10, 1e-4);
  EXPECT_NEAR(hand.transform().localRotation(), -10, 1e-4);
}

struct ReparentCase {
  const char* name;
  Vec3 parentPosition;
  float parentRotation;
  Vec3 parentScale;
};

void PrintTo(const ReparentCase& c, std::ostream* out) { *out << c.name; }

class Reparent : public ::testing::TestWithParam<ReparentCase> {};

TEST_P(Reparent, KeepsOrResetsTheWorldPlacement) {
  const ReparentCase& c = GetParam();
  World world;
  GameObject& parent = world.createObject("parent");
  parent.transform().setLocalPosition(c.parentPosition);
  parent.transform().setLocalRotation(c.parentRotation);
  parent.transform().setLocalScale(c.parentScale);
  GameObject& object = world.createObject("object");
  object.transform().setLocalPosition({1, 2, 3});
  object.transform().setLocalRotation(20);
  object.transform().setLocalScale({1, 1.5f, 1});

  // Keeping the placement means new local values. For the Scaled row the offset from (1, 1) is (0,
  // 1); turned back by 30 degrees and halved it becomes about (-0.25, 0.43), and the local
  // rotation becomes 20 + 30 = 50.
  object.setParent(&parent, true);
  expectNear(object.transform().position().xy(), {1, 2}, "position kept");
  EXPECT_NEAR(object.transform().position().z, 3, 1e-4);
  // The difference is normalized first, so that angles a full turn apart count as equal.
  EXPECT_NEAR(engine::normalizeAngle(object.transform().rotation() - 20), 0, 1e-3) << "rotation kept";
  expectNear(object.transform().lossyScale(), {1, 1.5f}, "scale kept");
  EXPECT_EQ(object.parent(), &parent);
  // Parent and object both began as roots; now just the parent is left.
  EXPECT_TRUE(world.roots().size() == 1) << "no longer a root";

  // With false the placement isn't solved for again. Without a parent, world and local position
  // are the same, which the last check relies on.
  object.setParent(nullptr, false);
  EXPECT_EQ(object.parent(), nullptr);
  expectNear(object.transform().position().xy(), object.transform().localPosition().xy(), "local values kept");
}

// Each parent scale has the same magnitude on x and y. With uneven scale a turned child would be
// sheared, which a position, a rotation and a scale can't express. In the Mirrored row the
// object's local x scale must become -1 to cancel the parent's.
const ReparentCase reparentCases[] = {
    {"Plain", {0, 0, 0}, 0, {1, 1, 1}},
    {"MovedAndTurned", {3, -2, 1}, 75, {1, 1, 1}},
    {"Scaled", {1, 1, 0}, -30, {2, 2, 2}},
    {"Mirrored", {-4, 0.5f, 0}, 40, {-1, 1, 1}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Reparent, ::testing::ValuesIn(reparentCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(Hierarchy, CannotMoveUnderItsOwnDescendant) {
  World world;
  GameObject& a = world.createObject("a");
  GameObject& b = world.createObject("b", &a);
  // b already hangs below a, so the move would close a loop, with neither object reachable from a
  // root.
  EXPECT_THROW(a.setParent(&b), std::logic_error);
}

TEST(Hierarchy, MovingUnderAnInactiveParentDisables) {
  // Registration has to come before addComponent, which refuses unlisted types, and the journal is
  // shared, so entries from earlier tests must go first.
  testing_support::registerTestTypes();
  testing_support::journal().clear();
  World world;
  GameObject& shelf = world.createObject("shelf");
  shelf.setActive(false);
  GameObject& item = world.createObject("item");
  item.addComponent<testing_support::Recorder>();
  // The item was created active, so adding the component logged awake and enable. Moving under the
  // inactive shelf then logs disable and moving back out logs enable; awake isn't repeated.
  item.setParent(&shelf);
  item.setParent(nullptr);
  EXPECT_EQ(testing_support::journal(),
            (std::vector<std::string>{"item.awake", "item.enable", "item.disable", "item.enable"}));
}

// ---- instantiation

class Linker : public engine::Component {
public:
  engine::Ref<GameObject> object;
  engine::Ref<Linker> peer;
  engine::Ref<engine::Transform> bone;
  std::vector<engine::Ref<GameObject>> list;
  int number = 0;
  std::string text;
  void fields(engine::FieldVisitor& v) override {
    v("object", object)("peer", peer)("bone", bone)("list", list)("number", number)("text", text);
  }
};

TEST(Instantiate, ReferencesInsideFollowTheCopyAndOutsideOnesStay) {
  engine::typeRegistry().component<Linker>("Linker");
  World world;
  GameObject& outside = world.createObject("outside");

  auto prototype = std::make_unique<GameObject>("root");
  auto childOwner = std::make_unique<GameObject>("child");
  // Taken before the move empties childOwner; the object itself stays where it is, so the
  // reference holds.
  GameObject& child = *childOwner;
  prototype->addChild(std::move(childOwner));
  auto& rootLinker = prototype->addComponent<Linker>();
  auto& childLinker = child.addComponent<Linker>();
  rootLinker.object = &child;
  rootLinker.peer = &childLinker;
  rootLinker.bone = &child.transform();
  // The list mixes the three outcomes: the child is replaced by its copy, outside is kept, and
  // null stays null.
  rootLinker.list = {&child, &outside, nullptr};
  rootLinker.number = 5;
  rootLinker.text = "kept";
  childLinker.object = &outside;
  childLinker.peer = &rootLinker;
  childLinker.setEnabled(false);

  GameObject& copy = world.instantiate(*prototype, {4, 5, 0}, 90);
  auto* copiedRoot = copy.getComponent<Linker>();
  GameObject* copiedChild = copy.child(0);
  auto* copiedChildLinker = copiedChild->getComponent<Linker>();

  EXPECT_EQ(copiedRoot->object.get(), copiedChild);
  EXPECT_EQ(copiedRoot->peer.get(), copiedChildLinker);
  EXPECT_EQ(copiedRoot->bone.get(), &copiedChild->transform());
  EXPECT_EQ(copiedRoot->list[0].get(), copiedChild);
  EXPECT_EQ(copiedRoot->list[1].get(), &outside);
  EXPECT_FALSE(copiedRoot->list[2]);
  EXPECT_EQ(copiedRoot->number, 5);
  EXPECT_EQ(copiedRoot->text, "kept");
  EXPECT_EQ(copiedChildLinker->object.get(), &outside);
  EXPECT_EQ(copiedChildLinker->peer.get(), copiedRoot);
  EXPECT_FALSE(copiedChildLinker->enabled());
  EXPECT_EQ(rootLinker.object.get(), &child) << "the original is untouched";
  expectNear(copy.transform().position().xy(), {4, 5}, "placed in the world");
  EXPECT_NEAR(copy.transform().rotation(), 90, 1e-4);

  // The links in copy point inside copy, so this time they must move on to second's own child
  // rather than stay. This overload takes a parent instead of a placement.
  GameObject& second = world.instantiate(copy, &outside);
  EXPECT_EQ(second.getComponent<Linker>()->object.get(), second.child(0)) << "a live copy copies too";
  EXPECT_EQ(second.parent(), &outside);
}

TEST(Instantiate, UnregisteredComponentTypeIsRefused) {
  class Unlisted : public engine::Component {};
  GameObject object("o");
  EXPECT_THROW(object.addComponent<Unlisted>(), std::logic_error);
}

// ---- look-ups

class Marker : public engine::Component {};
class SpecialMarker : public Marker {};

TEST(LookUp, ByTypeInCreationOrderActiveOnlyUnlessAsked) {
  engine::typeRegistry().component<Marker>("Marker");
  engine::typeRegistry().component<SpecialMarker>("SpecialMarker");
  World world;
  GameObject& first = world.createObject("first");
  auto& m1 = first.addComponent<Marker>();
  GameObject& second = world.createObject("second");
  auto& m2 = second.addComponent<SpecialMarker>();
  GameObject& third = world.createObject("third", &first);
  auto& m3 = third.addComponent<Marker>();
  // Switches off third as well, being a child of first, which leaves m2 as the one marker on an
  // active object.
  first.setActive(false);

  EXPECT_EQ(world.findObjectOfType<Marker>(), &m2);
  EXPECT_EQ(world.findObjectOfType<Marker>(true), &m1);
  // Creation order differs from tree order here: walking the tree would give m1, m3, m2.
  EXPECT_EQ(world.findObjectsOfType<Marker>(true), (std::vector<Marker*>{&m1, &m2, &m3}));
  EXPECT_EQ(world.findObjectsOfType<SpecialMarker>(), std::vector<SpecialMarker*>{&m2});
  m2.setEnabled(false);
  EXPECT_EQ(world.findObjectOfType<Marker>(), &m2) << "a disabled component on an active object counts";

  // The search includes first itself, but first is inactive, so not even its own marker is
  // returned without the flag.
  EXPECT_EQ(first.getComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(first.getComponentInChildren<Marker>(true), &m1);
  EXPECT_EQ(third.getComponentInParent<Marker>(), &m3) << "self first";
  EXPECT_EQ(first.getComponentsInChildren<Marker>(true), (std::vector<Marker*>{&m1, &m3}));
  first.setActive(true);
  world.destroy(m3);
  world.frame(0.02);
  EXPECT_EQ(third.getComponentInParent<Marker>(), &m1);
}

TEST(LookUp, ByNameTagPathAndIndex) {
  World world;
  GameObject& fighter = world.createObject("Fighter");
  GameObject& skeleton = world.createObject("skeleton", &fighter);
  GameObject& torso = world.createObject("torso", &skeleton);
  GameObject& head = world.createObject("head", &torso);
  head.setTag("Head");
  GameObject& other = world.createObject("Other");
  other.setTag("Head");

  EXPECT_EQ(fighter.find("skeleton/torso/head"), &head);
  EXPECT_EQ(fighter.find("skeleton/missing"), nullptr);
  EXPECT_EQ(fighter.child(0), &skeleton);
  EXPECT_EQ(fighter.child(1), nullptr);
  EXPECT_EQ(world.find("torso"), &torso);
  EXPECT_EQ(world.findObjectsWithTag("Head"), (std::vector<GameObject*>{&head, &other}));
  // torso and head are switched off through their parent, so the tag search passes head over and
  // gives other.
  skeleton.setActive(false);
  EXPECT_EQ(world.find("torso"), nullptr) << "inactive objects are not found by name";
  EXPECT_EQ(world.findWithTag("Head"), &other);
}

// ---- calls by name

class Door : public engine::Component {
public:
  // Each call leaves its name and argument as text, so one comparison checks order, conversion and
  // count.
  std::vector<std::string> calls;
  void Open() { calls.push_back("Open"); }
  void SetSpeed(float s) { calls.push_back("SetSpeed " + std::to_string(s)); }
  void Say(std::string text) { calls.push_back("Say " + text); }
  void Lock(bool on) { calls.push_back(on ? "Lock on" : "Lock off"); }
  void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
  void Follow(GameObject* target) { calls.push_back("Follow " + (target ? target->name() : "none")); }
};

TEST(CallByName, MessagesReachEveryComponentOfferingTheOperation) {
  // op takes the argument kind from the method's parameter: SetSpeed takes a float, so its kind
  // reads Float.
  engine::typeRegistry()
      .component<Door>("Door")
      .op("Open", &Door::Open)
      .op("SetSpeed", &Door::SetSpeed)
      .op("Say", &Door::Say)
      .op("Lock", &Door::Lock)
      .op("Count", &Door::Count)
      .op("Follow", &Door::Follow);
  World world;
  GameObject& object = world.createObject("door");
  auto& a = object.addComponent<Door>();
  auto& b = object.addComponent<Door>();
  EXPECT_EQ(a.type().operation("SetSpeed")->arg, engine::ArgKind::Float);

  world.sendMessage(object, "Open");
  world.sendMessage(object, "SetSpeed", 2);  // a whole number serves a number
  world.sendMessage(object, "Say", std::string("hi"));
  world.sendMessage(object, "Lock", true);
  world.sendMessage(object, "Count", 3);
  world.sendMessage(object, "Follow", engine::Ref<GameObject>(&object));
  // std::to_string writes six decimals for a float, hence "2.000000".
  EXPECT_EQ(a.calls, (std::vector<std::string>{"Open", "SetSpeed 2.000000", "Say hi", "Lock on", "Count 3",
                                               "Follow door"}));
  EXPECT_EQ(b.calls.size(), 6u);

  engine::LogCapture log;
  // A wrong argument or an unknown name is logged, not thrown, and no method runs: a still holds
  // six calls at the end.
  world.sendMessage(object, "Count", std::string("three"));
  EXPECT_TRUE(log.contains("takes a whole number"));
  world.sendMessage(object, "Fly");
  EXPECT_TRUE(log.contains("no component of \"door\" offers \"Fly\""));
  EXPECT_EQ(a.calls.size(), 6u);
}

}  // namespace
