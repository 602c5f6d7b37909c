// What the moves do to the body, in a headless fight with the real fighter:
// walking covers ground and stops, and each move shapes the body and returns
// it to standing.

#include "game/fighter/launch_suriken.h"
#include "tests/game/fight_scene.h"

using game::Character;

namespace {

// One fighter of size 1.15 on the floor, facing right.
class MoveShapes : public testing_support::FightScene {
protected:
  // The base set-up comes first, since spawning needs the registered types and the floor. The
  // second of standing lets the body settle before a test takes its reference positions.
  void SetUp() override {
    FightScene::SetUp();
    fighter = &spawn(-5, 1.15f);
    run(1);
  }

  // Repeats the command before every frame, like a held control; 2 s are 100 frames. The walk is
  // still on afterwards, so a test that wants it to end calls StopMoving().
  void walk(float direction, double seconds) {
    for (int i = 0; i < std::lround(seconds / Step); ++i) {
      fighter->Movement->Move(direction);
      world.frame(Step);
    }
  }
  float x() const { return fighter->Rigidbody->position().x; }
  engine::Vec2 head() const { return fighter->Limbs->head->transform().position().xy(); }
  float torsoY() const { return fighter->Limbs->torso->transform().position().y; }
  // Checks tilt and height but not speed, so a fighter that still sways a little counts as
  // standing.
  bool standing() const {
    return std::abs(engine::normalizeAngle(fighter->Limbs->torso->transform().rotation())) < 15 &&
           std::abs(fighter->Rigidbody->position().y - fighter->startPosition.y) < 0.15f;
  }

  Character* fighter = nullptr;
};

// Forward: about 3.7 units a second, so the 14-unit arena takes under 4 s.
TEST_F(MoveShapes, WalkingForwardCoversGroundBackwardIsSlowerAndStoppingStandsStill) {
  const float start = x();
  walk(1, 2);
  const float forward = x() - start;
  // In 2 s these bounds mean 3 to 4.5 units a second. From x = -5 the fighter gets no further than
  // about 4, short of the floor's end at 7.
  EXPECT_GT(forward, 6);
  EXPECT_LT(forward, 9);
  fighter->Movement->StopMoving();
  run(0.5);
  EXPECT_LT(fighter->Rigidbody->velocity().length(), 0.2f) << "still within 0.5 s";
  // The backward walk is measured from where the fighter came to rest, so the slide after stopping
  // counts for neither direction.
  const float before = x();
  walk(-1, 2);
  const float backward = before - x();
  EXPECT_GT(backward, 2);
  EXPECT_LT(backward, forward * 0.8f);
  fighter->Movement->StopMoving();
  run(2);
  EXPECT_TRUE(standing());
}

TEST_F(MoveShapes, HeadbuttCarriesTheHeadForwardAndReturns) {
  const engine::Vec2 before = head();
  // The head swings out and comes back, so its greatest reach over the 40 frames is kept; its
  // final position would say nothing about the strike.
  float furthest = before.x;
  fighter->Movement->Headbutt();
  for (int i = 0; i < 40; ++i) {
    world.frame(Step);
    furthest = std::max(furthest, head().x);
  }
  EXPECT_GT(furthest - before.x, 0.3f) << "the head goes towards the opponent";
  run(2);
  EXPECT_TRUE(standing());
}

TEST_F(MoveShapes, HeadbuttArmsItsZoneOnlyWhileTheHeadDrives) {
  const engine::GameObject& zone = fighter->Limbs->head->headKnockout->gameObject();
  int armedFrames = 0;
  fighter->Movement->Headbutt();
  for (int i = 0; i < 40; ++i) {
    world.frame(Step);
    // Adds one for each frame in which the zone is active. The bounds allow 6 to 24 of the 40
    // frames, about 0.12 to 0.48 s, and the zone must be off again at the end.
    armedFrames += zone.activeSelf();
  }
  EXPECT_GT(armedFrames, 5);
  EXPECT_LT(armedFrames, 25);
  EXPECT_FALSE(zone.activeSelf());
}

TEST_F(MoveShapes, SplitLowersTheTorsoByAThirdOfItsHeightAndClosingStandsUp) {
  const float standingTorso = torsoY();
  fighter->Movement->Split();
  run(0.8);
  // A third of 0.76 × 1.15 is about 0.29 units, the least the torso has to sink.
  EXPECT_LT(torsoY(), standingTorso - 0.76f * 1.15f / 3);
  fighter->Movement->Unsplit();
  run(2.5);
  EXPECT_TRUE(standing());
}

TEST_F(MoveShapes, ArmbreakSwingsTheForearmDownAndReturns) {
  float highest = -1e9f, lowestAfter = 1e9f;
  const auto& forearm = fighter->Limbs->rightLowerArm;
  fighter->Movement->Armbreaker();
  for (int i = 0; i < 40; ++i) {
    world.frame(Step);
    const float y = forearm->transform().position().y;
    // The first 15 frames, 0.3 s, supply the peak and the other 25 the low point. Splitting them
    // ties the check to the order: a forearm that dropped first and rose later would not pass.
    if (i < 15) highest = std::max(highest, y);
    else lowestAfter = std::min(lowestAfter, y);
  }
  EXPECT_GT(highest - lowestAfter, 0.3f) << "raised, then brought down";
  run(2);
  EXPECT_TRUE(standing());
  EXPECT_FALSE(fighter->Movement->IsArmBreaking) << "its clip ends it";
}

TEST_F(MoveShapes, ForwardWalkSwingsAHandToTheOpponentsHeadHeight) {
  Character& opponent = spawn(-2, -1.15f);
  run(1);
  float best = -1e9f;
  for (int i = 0; i < 150; ++i) {
    fighter->Movement->Move(1);
    world.frame(Step);
    const engine::Vec2 target = opponent.Limbs->head->transform().position().xy();
    for (const auto* hand : {fighter->Limbs->leftHand.get(), fighter->Limbs->rightHand.get()}) {
      // A hand is active only while it is armed, so an idle hand passing at head height does not
      // count.
      if (!hand->gameObject().activeInHierarchy()) continue;
      const engine::Vec2 p = hand->transform().position().xy();
      // Only a hand within 0.8 units sideways of the head is compared. If none ever gets there,
      // best keeps its huge negative start value and the check fails.
      if (std::abs(p.x - target.x) < 0.8f) best = std::max(best, p.y - target.y);
    }
  }
  EXPECT_GT(best, -0.35f) << "an armed hand came within a head's radius of the opponent's head height";
}


// Past its first round of jabs a forward walk strikes overhand with the front
// arm: the left-hand fighter throws (the launcher it holds throws to the
// right), the right-hand one swings its weapon.
struct OverhandCase {
  const char* name;
  float x, scale, direction;
  const char* state;
  // Knives expected in the world after the strike; a value above 0 also makes the test hand the
  // striker a launcher.
  size_t blades;
};

void PrintTo(const OverhandCase& c, std::ostream* os) { *os << c.name; }

const OverhandCase overhandCases[] = {
    {"LeftHandFighterThrows", -5, 1.15f, 1, "Throw", 1},
    {"RightHandFighterSwings", 5, -1.15f, -1, "WeaponSwing", 0},
};

class Overhand : public MoveShapes, public ::testing::WithParamInterface<OverhandCase> {};

TEST_P(Overhand, RaisesTheForearmOverTheHeadAndStrikes) {
  const OverhandCase& c = GetParam();
  // The left-hand case uses the fixture's own fighter. The other spawns a second one at x = 5
  // facing left, with the fixture's fighter left standing at -5.
  Character& striker = c.x == -5 ? *fighter : spawn(c.x, c.scale);
  if (c.blades) {
    auto& launcher = world.instantiate(assets.load<engine::Template>("templates/throwing/shuriken.json").root());
    launcher.setParent(striker.gameObject().child(5), false);
    striker.gameObject().child(0)->setTag("Player");
  }
  int weaponArmed = 0;
  // Counts how often the weapon is armed during the 1.5 s walk. Exactly one is expected, so a
  // strike that armed twice or came round again would fail.
  striker.Movement->OnActivateWeapon.subscribe(this, [&] { ++weaponArmed; });
  run(0.5);
  bool entered = false;
  float highestAboveHead = -1e9f;
  for (int i = 0; i < 75; ++i) {
    striker.Movement->Move(c.direction);
    world.frame(Step);
    // Remembers that the state was seen, because the strike may be over before the loop ends.
    entered = entered || striker.animator->currentState() == c.state;
    const float handY = striker.Limbs->rightHand->transform().position().y;
    highestAboveHead = std::max(highestAboveHead, handY - striker.Limbs->head->transform().position().y);
  }
  EXPECT_TRUE(entered);
  EXPECT_GT(highestAboveHead, 0.2f) << "the hand goes up over the head";
  EXPECT_EQ(weaponArmed, 1);
  // For the swing this expects 0, which shows that it releases no knife.
  EXPECT_EQ(world.findObjectsOfType<game::FreezeKnife>().size(), c.blades);
  striker.Movement->StopMoving();
  run(2);
  EXPECT_EQ(striker.animator->currentState(), "Idle");
}

INSTANTIATE_TEST_SUITE_P(Cases, Overhand, ::testing::ValuesIn(overhandCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
