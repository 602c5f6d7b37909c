// Moves cut short, by another move or by a knockout, with the real fighter and
// its own state machine: whatever the cut move armed goes off when its state
// is left, its flags are cleared, and the move can be played again.

#include <functional>
#include <ostream>

#include "tests/game/fight_scene.h"

using game::Character;

namespace {

// The striking parts of a fighter, armed or not.
struct Armed {
  bool leftHand = false, rightHand = false, headZone = false, weapon = false;
  bool operator==(const Armed&) const = default;
};

void PrintTo(const Armed& a, std::ostream* os) {
  *os << "{left hand " << a.leftHand << ", right hand " << a.rightHand << ", head zone " << a.headZone
      << ", weapon " << a.weapon << "}";
}

struct Move {
  const char* name;
  float x, scale;            // where the fighter stands and which way it faces
  float forward;             // its forward screen direction
  const char* state;         // the move's animation state
  bool Armed::*strikesWith;  // the part it arms while it plays
  std::function<void(Character&, float forward)> start;
};

void PrintTo(const Move& m, std::ostream* os) { *os << m.name; }

const auto walkOn = [](Character& c, float forward) { c.Movement->Move(forward); };

const Move moves[] = {
    {"Walk", -3, 1.15f, 1, "WalkForward", &Armed::rightHand, walkOn},
    {"Throw", -3, 1.15f, 1, "Throw", &Armed::weapon, walkOn},
    {"WeaponSwing", 3, -1.15f, -1, "WeaponSwing", &Armed::weapon, walkOn},
    {"Headbutt", -3, 1.15f, 1, "Headbutt", &Armed::headZone, [](Character& c, float) { c.Movement->Headbutt(); }},
    {"Armbreak", -3, 1.15f, 1, "Armbreak", &Armed::rightHand, [](Character& c, float) { c.Movement->Armbreaker(); }},
};

struct Cutter {
  const char* name;
  const char* state;  // the state it plays, none for a knockout
  std::function<void(Character&)> cut;
};

// The player lets go of the walk when starting a special move.
const Cutter cutters[] = {
    {"Split", "Split", [](Character& c) { c.Movement->Split(); }},
    {"Headbutt", "Headbutt",
     [](Character& c) {
       c.Movement->StopMoving();
       c.Movement->Headbutt();
     }},
    {"Armbreak", "Armbreak",
     [](Character& c) {
       c.Movement->StopMoving();
       c.Movement->Armbreaker();
     }},
    {"Knockout", nullptr, [](Character& c) { c.Knockout(); }},
};

struct CutCase {
  const Move* move;
  const Cutter* cutter;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.move->name << " cut by " << c.cutter->name; }

// Every move with every cutter that may start during it: a move does not cut
// itself, and a split waits for a head-butt to end.
std::vector<CutCase> cutCases() {
  std::vector<CutCase> cases;
  for (const Move& m : moves) {
    for (const Cutter& c : cutters) {
      const std::string move = m.name, cutter = c.name;
      if (move == cutter || (move == "Headbutt" && cutter == "Split")) continue;
      cases.push_back({&m, &c});
    }
  }
  return cases;
}

class MoveCut : public testing_support::FightScene {
protected:
  Character& fighterFor(const Move& m) {
    Character& c = spawn(m.x, m.scale);
    c.Movement->OnActivateWeapon.subscribe(this, [this] { weaponArmed = true; });
    c.Movement->OnDeactivateWeapon.subscribe(this, [this] { weaponArmed = false; });
    run(1);  // standing, and past the split's cool-down
    return c;
  }

  Armed armed(const Character& c) const {
    return {c.Limbs->leftHand->gameObject().activeSelf(), c.Limbs->rightHand->gameObject().activeSelf(),
            c.Limbs->head->headKnockout->gameObject().activeSelf(), weaponArmed};
  }

  // Runs frames until `done`, for at most `seconds`.
  bool runUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < steps(seconds) && !done(); ++i) world.frame(Step);
    return done();
  }

  // Plays the move until it is in its state with its striking part armed.
  bool playUntilArmed(Character& c, const Move& m) {
    m.start(c, m.forward);
    return runUntil([&] { return c.animator->currentState() == m.state && armed(c).*m.strikesWith; }, 2);
  }

  bool weaponArmed = false;
};

class MoveCutShort : public MoveCut, public ::testing::WithParamInterface<CutCase> {};

TEST_P(MoveCutShort, LeavesNothingArmedAndTheMoveComesBack) {
  const Move& m = *GetParam().move;
  const Cutter& cutter = *GetParam().cutter;
  Character& fighter = fighterFor(m);
  ASSERT_TRUE(playUntilArmed(fighter, m));

  cutter.cut(fighter);
  if (cutter.state) {
    // Every cutter arms its own parts later than its blend takes.
    ASSERT_TRUE(runUntil(
        [&] { return fighter.animator->currentState() == cutter.state && !fighter.animator->isInTransition(); }, 0.5));
    EXPECT_EQ(armed(fighter), Armed{}) << "as soon as the cutting move has taken over";
    fighter.Movement->Unsplit();  // the fingers leave the screen
    run(1.5);
  } else {
    EXPECT_EQ(armed(fighter), Armed{}) << "at the knockout";
    for (int i = 0; i < steps(0.8); ++i) {
      world.frame(Step);
      ASSERT_EQ(armed(fighter), Armed{}) << "while knocked out, frame " << i;
    }
    fighter.Revive();
    ASSERT_TRUE(runUntil([&] { return !fighter.IsBeingRevived; }, 3));
    run(1);
  }

  EXPECT_EQ(armed(fighter), Armed{});
  EXPECT_FALSE(fighter.Movement->IsArmBreaking);
  EXPECT_FALSE(fighter.Movement->IsHeadbutting);
  EXPECT_EQ(fighter.animator->currentState(), "Idle");
  EXPECT_TRUE(playUntilArmed(fighter, m)) << "available again";
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveCutShort, ::testing::ValuesIn(cutCases()), [](const auto& tested) {
  return std::string(tested.param.move->name) + "CutBy" + tested.param.cutter->name;
});

// An overhand strike that ends by itself hands over to the walk, whose first
// jab must keep its armed hand.
class OverhandEnd : public MoveCut, public ::testing::WithParamInterface<Move> {};

TEST_P(OverhandEnd, TheWalkAfterItJabsWithAnArmedHand) {
  const Move& m = GetParam();
  Character& fighter = fighterFor(m);
  ASSERT_TRUE(playUntilArmed(fighter, m));
  ASSERT_TRUE(runUntil(
      [&] { return fighter.animator->currentState() == "WalkForward" && !fighter.animator->isInTransition(); }, 1));
  bool jabbed = false;
  for (int i = 0; i < steps(0.3) && !jabbed; ++i) {
    jabbed = armed(fighter).rightHand;
    world.frame(Step);
  }
  EXPECT_TRUE(jabbed);
}

INSTANTIATE_TEST_SUITE_P(Cases, OverhandEnd, ::testing::Values(moves[1], moves[2]),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
