// What the fighter's own forces do in a physics step: the walking force with
// the backing-away lift, and the pull back to the ground. Two identical
// fighters fall side by side beyond the ends of the floor; after one step the
// one the game pushes must move as its twin pushed by hand with the expected
// force.

#include <functional>

#include "tests/game/fight_scene.h"

using engine::Vec2;
using game::Character;
using game::CharacterMovement;
using game::CharacterPhysicsSettings;

namespace {

class FallingTwins : public testing_support::FightScene {
protected:
  void fall(float scale) {
    subject = &spawn(-10, scale);
    twin = &spawn(10, scale);
    world.frame(Step);  // both start and fall alike
  }

  static Vec2 momentum(const Character& c) {
    Vec2 sum{0, 0};
    for (auto* body : c.gameObject().getComponentsInChildren<engine::Rigidbody>()) sum += body->velocity() * body->mass();
    return sum;
  }

  // One step, the twin pushed by `force`: the two fighters' momenta must match.
  void expectStepPushedBy(Vec2 force) {
    twin->Rigidbody->addForce(force);
    const Vec2 before = momentum(*twin);
    world.frame(Step);
    const Vec2 change = momentum(*twin) - before;
    const Vec2 difference = momentum(*subject) - momentum(*twin);
    const float tolerance = 1e-3f * change.length() + 1e-3f;  // rounding of bodies at different places
    EXPECT_NEAR(difference.x, 0, tolerance) << "the twin's momentum changed by " << change.x << ", " << change.y;
    EXPECT_NEAR(difference.y, 0, tolerance) << "the twin's momentum changed by " << change.x << ", " << change.y;
  }

  Character* subject = nullptr;
  Character* twin = nullptr;
};

struct WalkCase {
  const char* name;
  float scale;
  std::function<void(CharacterMovement&)> walk;
  std::function<Vec2(const CharacterPhysicsSettings&)> force;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

constexpr float Size2 = 1.15f * 1.15f;

const WalkCase walkCases[] = {
    {"ForwardAtSizeOne", 1, [](CharacterMovement& m) { m.Move(1); },
     [](const CharacterPhysicsSettings& s) { return Vec2{s.forwardMovementSpeed, 0}; }},
    {"ForwardGrowsWithTheSizeSquared", 1.15f, [](CharacterMovement& m) { m.Move(1); },
     [](const CharacterPhysicsSettings& s) { return Vec2{Size2 * s.forwardMovementSpeed, 0}; }},
    {"BackingAwayAtItsOwnSpeedLifts", 1.15f, [](CharacterMovement& m) { m.Move(-1); },
     [](const CharacterPhysicsSettings& s) {
       return Vec2{-Size2 * s.backwardMovementSpeed, CharacterMovement::WalkBackwardUpForce};
     }},
    {"RightSideFighterForwardIsToTheLeft", -1.15f, [](CharacterMovement& m) { m.Move(-1); },
     [](const CharacterPhysicsSettings& s) { return Vec2{-Size2 * s.forwardMovementSpeed, 0}; }},
    {"RightSideFighterBacksAwayToTheRightAndLifts", -1.15f, [](CharacterMovement& m) { m.Move(1); },
     [](const CharacterPhysicsSettings& s) {
       return Vec2{Size2 * s.backwardMovementSpeed, CharacterMovement::WalkBackwardUpForce};
     }},
    {"StoppedPushesNothing", 1.15f,
     [](CharacterMovement& m) {
       m.Move(-1);
       m.StopMoving();
     },
     [](const CharacterPhysicsSettings&) { return Vec2{0, 0}; }},
};

class WalkingForce : public FallingTwins, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkingForce, IsWhatTheStepApplies) {
  fall(GetParam().scale);
  GetParam().walk(*subject->Movement);
  expectStepPushedBy(GetParam().force(*subject->physicsSettings));
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkingForce, ::testing::ValuesIn(walkCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct PullCase {
  const char* name;
  float height;  // of the main body above its start
  float pull;
};

void PrintTo(const PullCase& c, std::ostream* os) { *os << c.name; }

const PullCase pullCases[] = {
    {"HalfAUnitUp", 0.5f, 412.5f},
    {"OneUnitUpIsFourTimesThat", 1, 1650},
    {"NoneBelowTheStart", -2, 0},
};

class GroundPull : public FallingTwins, public ::testing::WithParamInterface<PullCase> {};

TEST_P(GroundPull, GrowsWithTheSquareOfTheHeight) {
  fall(1);
  subject->startPosition.y = subject->Rigidbody->position().y - GetParam().height;
  expectStepPushedBy({0, -GetParam().pull});
}

INSTANTIATE_TEST_SUITE_P(Cases, GroundPull, ::testing::ValuesIn(pullCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
