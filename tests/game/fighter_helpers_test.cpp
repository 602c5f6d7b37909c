// The physics tools the fighter is built from: timed pushes, limb drives,
// the drag stabiliser and the body's numeric rules.

#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/register_physics_types.h"
#include "engine/register_types.h"
#include "game/core/game_manager.h"
#include "game/fighter/body_extensions.h"
#include "game/fighter/body_force_controller.h"
#include "game/fighter/character.h"
#include "game/fighter/movement_joint.h"
#include "game/fighter/ragdoll_bone.h"
#include "game/fighter/stabilizer.h"
#include "game/register_types.h"

using engine::Rigidbody;
using engine::Vec2;

namespace {

// The expected values rest on a frame of this length running one physics step.
constexpr double Step = 0.02;

// A world with physics, no gravity and one free body of mass 1.
class FreeBody : public ::testing::Test {
protected:
  // Without gravity and with a mass of 1, a force F adds F × 0.02 to the speed in each step, so
  // results can be worked out by hand: a force of 100 adds 2.
  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
    physics.setGravity({0, 0});
    controller = &world.createObject("forces").addComponent<game::BodyForceController>();
    engine::GameObject& object = world.createObject("body");
    body = &object.addComponent<Rigidbody>();
    body->setMass(1);
    object.addComponent<engine::CircleCollider>().setRadius(0.25f);
    // A frame of zero length starts the components without using up time, so delays and windows in
    // the tests count from 0.
    world.frame(0);  // starts
  }

  // The physics system is built on the world, so the world has to be declared before it. The two
  // pointers below refer to components that belong to world objects.
  engine::World world;
  engine::PhysicsSystem physics{world};
  game::BodyForceController* controller = nullptr;
  Rigidbody* body = nullptr;
};

TEST_F(FreeBody, DelayedPushActsFromTheOpeningStepUpToTheOneReachingTheEnd) {
  // A null curve means the full force throughout the window, and the last argument is the delay.
  controller->AddForceOverTime(*body, {100, 0}, 0.2f, nullptr, 0.4f);
  int pushedSteps = 0;
  float last = 0;
  for (int i = 0; i < 60; ++i) {
    world.frame(Step);
    const float v = body->velocity().x;
    // A pushed step adds 2 to the speed, far above this threshold, which only keeps rounding from
    // being counted.
    if (v > last + 1e-4f) ++pushedSteps;
    // Frame i ends at (i + 1) × 0.02 s, so i = 18 is at 0.38 s, still waiting, and i = 19 is at
    // 0.40 s, where the push opens.
    if (i < 19) {
      EXPECT_NEAR(v, 0, 1e-5) << "nothing during the delay, step " << i;
    }
    last = v;
  }
  // Steps at 0.40, 0.42, ... 0.60: eleven, the last one at t = 1 included.
  EXPECT_EQ(pushedSteps, 11);
  EXPECT_NEAR(body->velocity().x, 11 * 100 * Step, 1e-3);
  EXPECT_TRUE(controller->entries.empty());
}

TEST_F(FreeBody, CurveShapesThePushOverItsWindow) {
  const engine::Curve ramp = engine::Curve::linear(0, 0, 1, 1);
  // The curve is read at the elapsed share of the window: the first step is at 0.02 / 0.1 = 0.2.
  // The factors add up to 3, giving a speed of 3. Running ten steps, twice the window, would
  // expose any push after its end.
  controller->AddForceOverTime(*body, {50, 0}, 0.1f, &ramp, 0);
  world.runFrames(10, Step);
  // Factors 0.2, 0.4, ... 1.0 at the five steps of the window.
  EXPECT_NEAR(body->velocity().x, 50 * Step * (0.2 + 0.4 + 0.6 + 0.8 + 1.0), 1e-3);
}

TEST_F(FreeBody, CancelDropsStartedAndWaitingPushesOfThatBodyOnly) {
  auto& other = world.createObject("other").addComponent<Rigidbody>();
  world.frame(0);
  // Three kinds of entry: a running push and a waiting one on the same body, and a running one on
  // another body that must survive the cancel.
  controller->AddForceOverTime(*body, {10, 0}, 1, nullptr, 0);
  controller->AddForceOverTime(*body, {10, 0}, 1, nullptr, 0.5f);
  controller->AddForceOverTime(other, {10, 0}, 1, nullptr, 0);
  world.runFrames(3, Step);
  controller->CancelAddForceOverTime(*body);
  // This count is what covers the waiting push: its 0.5 s delay outlasts the eight steps run here,
  // so the speeds below could not reveal it.
  ASSERT_EQ(controller->entries.size(), 1u);
  EXPECT_EQ(controller->entries.front().rb.get(), &other);
  const float before = body->velocity().x;
  world.runFrames(5, Step);
  EXPECT_NEAR(body->velocity().x, before, 1e-5);
  EXPECT_GT(other.velocity().x, before);
}

TEST_F(FreeBody, PushesOfADestroyedBodyDisappearQuietly) {
  // The push would last 1 s and only two steps are run, so the list empties because the body is
  // gone and not because the time is up.
  controller->AddForceOverTime(*body, {10, 0}, 1, nullptr, 0);
  world.destroy(body->gameObject());
  world.runFrames(2, Step);
  EXPECT_TRUE(controller->entries.empty());
}

TEST_F(FreeBody, PushesAddUp) {
  // Equal windows on separate axes show that neither push replaces the other: five steps each give
  // speeds of 1 and 2.
  controller->AddForceOverTime(*body, {10, 0}, 0.1f, nullptr, 0);
  controller->AddForceOverTime(*body, {0, 20}, 0.1f, nullptr, 0);
  world.runFrames(10, Step);
  EXPECT_NEAR(body->velocity().x, 5 * 10 * Step, 1e-3);
  EXPECT_NEAR(body->velocity().y, 5 * 20 * Step, 1e-3);
}

// The angle is in degrees. The two limits are not interchangeable: maxTorque bounds the positive
// side and maxForce the negative one.
struct DriveCase {
  const char* name;
  float angle;
  float maxTorque, maxForce;
  float torque;
};

void PrintTo(const DriveCase& c, std::ostream* out) { *out << c.name; }

class DriveTorque : public ::testing::TestWithParam<DriveCase> {};

TEST_P(DriveTorque, GrowsWithTheSquareThenHitsItsBounds) {
  game::MovementJoint2 drive;
  drive.maxTorque = GetParam().maxTorque;
  drive.maxForce = GetParam().maxForce;
  EXPECT_NEAR(drive.TorqueFor(GetParam().angle), GetParam().torque, 1e-4);
}

// Small angles give 70 × angle² / 20 with the sign of the angle: 1 gives 3.5, and 2 gives 14, cut
// to 5. Larger ones give 70 × angle, so 25 gives 1750. Both formulas yield 1400 at 20 degrees, so
// there is no jump between them. At -1.5 the result is -7.875, which passes because the negative
// side is held by maxForce, here 100.
const DriveCase driveCases[] = {
    {"Aligned", 0, 5, 100, 0},
    {"OneDegree", 1, 5, 100, 3.5f},
    {"TwoDegreesReachTheUpperBound", 2, 5, 100, 5},
    {"LargePositiveIsMaxTorque", 60, 5, 100, 5},
    {"SmallNegative", -1, 5, 100, -3.5f},
    {"LargeNegativeIsMinusMaxForce", -30, 5, 100, -100},
    {"NegativeWithinMaxForce", -1.5f, 5, 100, -70 * 1.5f * 1.5f / 20},
    {"BeyondTheThresholdGrowsLinearly", 25, 10000, 10000, 70 * 25},
};

INSTANTIATE_TEST_SUITE_P(Cases, DriveTorque, ::testing::ValuesIn(driveCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The angle runs from the first vector to the second, whatever their lengths. Opposite vectors
// give 180 and not -180, and a zero vector gives exactly 0.
TEST(DriveTorque, SignedAngleIsCounterClockwisePositive) {
  EXPECT_NEAR(game::MovementJoint2::SignedAngle({0, 1}, {-1, 0}), 90, 1e-3);
  EXPECT_NEAR(game::MovementJoint2::SignedAngle({0, 1}, {1, 0}), -90, 1e-3);
  EXPECT_NEAR(game::MovementJoint2::SignedAngle({0, 1}, {0, -2}), 180, 1e-3);
  EXPECT_EQ(game::MovementJoint2::SignedAngle({0, 0}, {1, 0}), 0);
}

TEST_F(FreeBody, DriveTurnsTheLimbTowardsItsBone) {
  auto& bone = world.createObject("bone");
  bone.transform().setLocalRotation(30);
  auto& drive = body->gameObject().addComponent<game::MovementJoint2>();
  drive.target = &bone.transform();
  drive.maxTorque = drive.maxForce = 1;
  // With so low a torque bound the drive pushes at full strength until about half a degree from
  // the bone, so it needs strong angular drag to settle.
  body->setAngularDrag(20);
  world.runFrames(200, Step);
  EXPECT_NEAR(body->rotation(), 30, 2);
  drive.setEnabled(false);
  // The bone is now 90 degrees away from the limb, so a drive that still worked would visibly turn
  // it.
  bone.transform().setLocalRotation(-60);
  world.runFrames(50, Step);
  EXPECT_NEAR(body->rotation(), 30, 2) << "a disabled drive leaves the limb alone";
}

TEST_F(FreeBody, StabiliserSheds1PercentASampleAtRestAndSettlesJustBelowItsFloor) {
  auto& stabilizer = body->gameObject().addComponent<game::Stabilizer>();
  body->setDrag(10);
  world.frame(0.1);  // starts; the first sample is 0.3 s of scaled time away
  world.runFrames(2, 0.1);
  EXPECT_FLOAT_EQ(body->drag(), 10) << "no sample yet";
  world.frame(0.1);
  EXPECT_NEAR(body->drag(), 9.9f, 1e-4);
  body->setDrag(2);
  // Thirty frames of 0.1 s hold about ten samples. The drag ends 1 percent under baseDrag, as it
  // does when a sample first lifts it to baseDrag and then takes its share off.
  for (int i = 0; i < 30; ++i) world.frame(0.1);
  EXPECT_NEAR(body->drag(), 0.99f * stabilizer.baseDrag, 1e-4) << "never below that";
  body->setVelocity({3, 0});
  // The sample is called directly because in a run of frames the drag would slow the body before
  // it was measured. A speed of 3 adds 9 × 0.8 = 7.2; asking for more than 5 leaves room for the 1
  // percent shed.
  stabilizer.UpdateDrag();
  EXPECT_GT(body->drag(), stabilizer.baseDrag + 5) << "9 more squared speed × 0.8";
}

TEST(CharacterRules, PlayerScaleOfAnUnknownCampaignFails) {
  // The exception is caught by hand so that its text can be checked too; one of another type is
  // not caught here and fails the test.
  try {
    engine::World world;
    game::CharacterUtility::SetPlayerScaleBasedOnGameMode(world, static_cast<game::GameMode>(7));
    FAIL() << "no failure";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Unknown game mode");
  }
}

}  // namespace

namespace {

TEST_F(FreeBody, JointCreatorChainsAnObjectAndItsDescendantsInOrder) {
  auto& rope = world.createObject("rope");
  rope.addComponent<Rigidbody>();
  auto& a = world.createObject("a", &rope);
  a.addComponent<Rigidbody>();
  auto& b = world.createObject("b", &a);
  b.addComponent<Rigidbody>();
  auto& c = world.createObject("c", &rope);
  c.addComponent<Rigidbody>();
  auto& creator = rope.addComponent<game::JointCreator>();
  // The chain follows the depth-first list and not the parentage: rope, a, b, c. So c hangs from
  // b, although its parent is the rope.
  creator.CreateJoints();
  ASSERT_EQ(creator.allbones.size(), 4u);
  EXPECT_EQ(creator.allbones[1].get(), &a);
  EXPECT_EQ(creator.allbones[2].get(), &b) << "each object before its children";
  EXPECT_EQ(creator.allbones[3].get(), &c);
  EXPECT_EQ(rope.getComponent<engine::HingeJoint>()->connectedBody(), nullptr) << "the first hangs from the world";
  EXPECT_EQ(b.getComponent<engine::HingeJoint>()->connectedBody(), a.getComponent<Rigidbody>());
  EXPECT_EQ(c.getComponent<engine::HingeJoint>()->connectedBody(), b.getComponent<Rigidbody>());
}

TEST(RagdollBone, RunsAlongTheLimbThroughThePicturesMiddle) {
  engine::registerEngineTypes();
  game::registerTypes();
  engine::AssetDatabase assets(RAGDUEL_ASSETS_DIR);
  engine::World world(&assets);
  auto& limb = world.createObject("thigh");
  // A quarter turn keeps the picture's bounds a tight box, so their centre is the limb's middle.
  // The ends lie half of 0.94, that is 0.47, to either side of it.
  limb.transform().setLocalRotation(90);
  auto& sprite = limb.addComponent<engine::Sprite>();
  sprite.picture = &assets.load<engine::Picture>("pictures/fighter/thigh.svg");
  auto& bone = limb.addComponent<game::ActiveRagdoll2DBone>();
  const engine::Bounds b = sprite.worldBounds();
  const Vec2 centre = (b.min + b.max) * 0.5f;
  EXPECT_FLOAT_EQ(bone.Length(), 0.94f);
  EXPECT_NEAR(bone.StartPoint().x, centre.x + 0.47f, 1e-4) << "turned a quarter left, up points to -x";
  EXPECT_NEAR(bone.EndPoint().x, centre.x - 0.47f, 1e-4);
  EXPECT_NEAR(bone.EndPoint().y, centre.y, 1e-4);
}

}  // namespace

namespace {

TEST_F(FreeBody, AccelerateToPushesTowardsTheVelocityWithinItsLimit) {
  // A mass other than 1 makes the division by mass visible, both in the force and in the speed it
  // gives.
  body->setMass(2);
  // (4 − 0) × 0.5 / (0.02 × 2) = 50, within the limit: one step gives Δv = 50 × 0.02 / 2.
  game::BodyExtensions::AccelerateTo(*body, {4, 0}, 100, 0.5f);
  world.frame(Step);
  EXPECT_NEAR(body->velocity().x, 0.5f, 1e-4);
  // 100 / (0.02 × 2) = 2500, clamped to 30.
  game::BodyExtensions::AccelerateTo(*body, {0, 100.5f}, 30, 1);
  // Once clamped, the force no longer depends on how far the target is: the step adds 30 × 0.02 /
  // 2 = 0.3.
  world.frame(Step);
  EXPECT_NEAR(body->velocity().y, 30 * Step / 2, 1e-4);
}

}  // namespace
