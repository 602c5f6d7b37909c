// The switches that the fighter's clips and walks use: the guard, the
// striking parts, and the throwing weapon with its blade.

#include <functional>

#include "game/fighter/launch_suriken.h"
#include "game/fighter/shield.h"
#include "tests/game/fight_scene.h"

using game::CharacterMovement;

namespace {

class FighterSwitches : public testing_support::FightScene {
protected:
  // The template's own shield on the front forearm and two more, one straight
  // under the fighter and one deep in an arm, all lowered as authored.
  game::Character& fighterWithShields(float scale) {
    game::Character& fighter = spawn(0, scale);
    // With the shield that the template brings, these two make the three that the guard cases
    // expect. Their different depths show that a search of direct children alone would not do.
    for (engine::GameObject* holder : {&fighter.gameObject(), fighter.gameObject().find("lowerArmFront")}) {
      auto& shield = world.createObject("shield");
      shield.setParent(holder, false);
      shield.addComponent<game::Shield>();
      shield.setActive(false);
    }
    world.frame(Step);
    return fighter;
  }

  static std::vector<bool> shieldsUp(game::Character& fighter) {
    std::vector<bool> up;
    // The argument true includes inactive objects. Without it the lowered shields would be left
    // out, and the list would be shorter instead of holding false.
    for (auto* shield : fighter.gameObject().getComponentsInChildren<game::Shield>(true)) {
      up.push_back(shield->gameObject().activeSelf());
    }
    return up;
  }
};

struct GuardCase {
  const char* name;
  float scale;
  std::function<void(CharacterMovement&)> walk;
  // Expected of all three shields alike. A walk raises them from rest when its direction and the
  // fighter's scale have opposite signs: -1 for a scale of 1, and 1 for a scale of -1.
  bool raised;
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

const GuardCase guardCases[] = {
    {"ForwardStartLeavesItDown", 1, [](CharacterMovement& m) { m.Move(1); }, false},
    {"BackwardStartRaisesIt", 1, [](CharacterMovement& m) { m.Move(-1); }, true},
    {"StopWhileBackingLowersIt", 1,
     [](CharacterMovement& m) {
       // The stop lowers the guard here because the walk being stopped is still the backward one.
       m.Move(-1);
       m.StopMoving();
     },
     false},
    {"TurningForwardKeepsItUp", 1,
     [](CharacterMovement& m) {
       // Only the start from rest chooses the guard; a turn while already walking leaves it as it
       // was.
       m.Move(-1);
       m.Move(1);
     },
     true},
    {"StopAfterTurningForwardKeepsItUp", 1,
     [](CharacterMovement& m) {
       // The same stop as in the case before last, but it now ends a forward walk, and so the
       // guard raised by the first Move() stays up.
       m.Move(-1);
       m.Move(1);
       m.StopMoving();
     },
     true},
    {"RightSideFighterBacksAwayToTheRight", -1, [](CharacterMovement& m) { m.Move(1); }, true},
    {"RightSideFighterWalksForwardToTheLeft", -1, [](CharacterMovement& m) { m.Move(-1); }, false},
    {"StartedMovingBackward", 1, [](CharacterMovement& m) { m.OnStartedMoving(-1); }, true},
    {"StartedMovingForward", 1, [](CharacterMovement& m) { m.OnStartedMoving(1); }, false},
};

class Guard : public FighterSwitches, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(Guard, ShieldsFollowTheWalk) {
  game::Character& fighter = fighterWithShields(GetParam().scale);
  GetParam().walk(*fighter.Movement);
  // Comparing whole lists checks the number of shields too, so a shield that the search misses
  // fails the test as well as one in the wrong position.
  EXPECT_EQ(shieldsUp(fighter), std::vector<bool>(3, GetParam().raised));
}

INSTANTIATE_TEST_SUITE_P(Cases, Guard, ::testing::ValuesIn(guardCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(FighterSwitches, StrikingPartsStartDisarmedAndFollowTheirSwitches) {
  game::Character& fighter = spawn(0);
  CharacterMovement& moves = *fighter.Movement;
  engine::GameObject& zone = fighter.Limbs->head->headKnockout->gameObject();
  engine::GameObject& left = fighter.Limbs->leftHand->gameObject();
  engine::GameObject& right = fighter.Limbs->rightHand->gameObject();
  // The order is left hand, right hand, head zone. The references above stay usable while the
  // objects are inactive, so the switches can be read in either state.
  auto armed = [&] { return std::vector<bool>{left.activeSelf(), right.activeSelf(), zone.activeSelf()}; };
  EXPECT_EQ(armed(), (std::vector<bool>{false, false, false}));
  // The switches are thrown in mixed pairs to show that each acts on its own part: turning the
  // head zone off leaves the right hand on, and turning the left hand on does not bring the zone
  // back.
  moves.ActivateHeadKnockout();
  moves.ActivateRightHand();
  EXPECT_EQ(armed(), (std::vector<bool>{false, true, true}));
  moves.DeactivateHeadKnockout();
  moves.ActivateLeftHand();
  EXPECT_EQ(armed(), (std::vector<bool>{true, true, false}));
}

TEST_F(FighterSwitches, WeaponSwitchesRaiseTheirEvents) {
  CharacterMovement& moves = *spawn(0).Movement;
  // Both events write to one list, so the check covers their order and that each is raised once.
  std::vector<std::string> raised;
  moves.OnActivateWeapon.subscribe(this, [&] { raised.push_back("on"); });
  moves.OnDeactivateWeapon.subscribe(this, [&] { raised.push_back("off"); });
  moves.ActivateWeapon();
  moves.DeactivateWeapon();
  EXPECT_EQ(raised, (std::vector<std::string>{"on", "off"}));
}

// A launcher from the real template, held still in the air at the left.
class Throwing : public FighterSwitches {
protected:
  static constexpr const char* Shuriken = "templates/throwing/shuriken.json";

  game::LaunchSuriken& launcher(float height = 0, const char* path = Shuriken) {
    auto& held = world.instantiate(assets.load<engine::Template>(path).root(), {-4, height, 0}, 0);
    world.frame(Step);
    return *held.getComponent<game::LaunchSuriken>();
  }

  // A still box across the blade's path, tagged.
  engine::GameObject& target(const char* tag) {
    auto& box = world.createObject(tag);
    box.setTag(tag);
    box.transform().setLocalPosition({0, 0, 0});
    // The box reaches from -0.25 to 0.25 across and from -2 to 2 in height, tall enough to be met
    // by a blade that drops a little on its way.
    box.addComponent<engine::BoxCollider>().setSize({0.5f, 4});
    return box;
  }

  // A launcher in the fighter's hand, where the arena puts the player's.
  game::LaunchSuriken& carriedBy(game::Character& fighter, const char* path = Shuriken) {
    game::LaunchSuriken& held = launcher(0, path);
    held.gameObject().setParent(fighter.gameObject().child(5), false);
    return held;
  }

  // Inactive blades are counted as well, so one that was merely switched off does not pass for
  // removed.
  size_t blades() const { return world.findObjectsOfType<game::FreezeKnife>(true).size(); }

  // Runs frames until `done`, for at most a second of real time.
  bool runUntil(const std::function<bool()>& done) {
    // The condition is tested before each frame and once more after the last, so it may already
    // hold at the call or become true on the final frame.
    for (int i = 0; i < steps(1) && !done(); ++i) world.frame(Step);
    return done();
  }
};

enum class Launcher { Carried, ByAnother, None };

struct ThrowCase {
  const char* name;
  Launcher launcher;
  // Put on the fighter's first child, not on its root; that is the tag the throw depends on.
  const char* firstChildTag;
  size_t thrown;
};

void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

const ThrowCase throwCases[] = {
    {"PlayerThrows", Launcher::Carried, "Player", 1},
    {"EnemyThrowsTheOneItCarries", Launcher::Carried, "Enemy", 1},
    {"UntaggedFighterDoesNot", Launcher::Carried, "Untagged", 0},
    {"EnemyDoesNotThrowThePlayers", Launcher::ByAnother, "Enemy", 0},
    {"NoLauncherNoThrow", Launcher::None, "Player", 0},
};

class ThrowWeapon : public Throwing, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ThrowWeapon, ThrowsOnlyItsOwnLauncherWithATaggedBody) {
  game::Character& fighter = spawn(3);
  fighter.gameObject().child(0)->setTag(GetParam().firstChildTag);
  if (GetParam().launcher == Launcher::Carried) carriedBy(fighter);
  if (GetParam().launcher == Launcher::ByAnother) {
    game::Character& player = spawn(-3);
    player.gameObject().child(0)->setTag("Player");
    carriedBy(player);
  }
  fighter.Movement->throwWeapon();
  EXPECT_EQ(blades(), GetParam().thrown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ThrowWeapon, ::testing::ValuesIn(throwCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Throwing, ThrowLaunchesASpinningBladeAndHidesTheHeldOne) {
  game::LaunchSuriken& held = launcher();
  held.ThrowKnifeFun();
  held.ThrowKnifeFun();
  EXPECT_EQ(blades(), 2u) << "nothing limits the rate";
  engine::GameObject& blade = *held.knifeInstance;
  EXPECT_TRUE(blade.activeSelf());
  // The first child stays off in flight. The second child is the one that comes on when a blade
  // sticks.
  EXPECT_FALSE(blade.child(0)->activeSelf());
  EXPECT_TRUE(blade.getComponent<engine::CircleCollider>()->isTrigger());
  EXPECT_FALSE(held.shruikenFake->activeSelf());
  const float startRotation = blade.transform().rotation();
  run(0.1);
  // More than 0.5 units in 0.1 s means an average of over 5 units per second.
  EXPECT_GT(blade.transform().position().x, held.spawnPoint->position().x + 0.5f) << "flies forward";
  EXPECT_NEAR(blade.transform().rotation() - startRotation, game::FreezeKnife::SpinSpeed * 0.1f, 13)
      << "spins clockwise";
}

// The player throws to the right, at the computer: the blade turns clockwise,
// the way a wheel rolls to the right, whichever weapon it is.
TEST_F(Throwing, ABladeThrownToTheRightSpinsClockwise) {
  for (const char* path : {Shuriken, "templates/throwing/knife.json"}) {
    SCOPED_TRACE(path);
    game::Character& player = spawn(-3);
    player.gameObject().child(0)->setTag("Player");
    game::LaunchSuriken& held = carriedBy(player, path);
    player.Movement->throwWeapon();
    ASSERT_TRUE(held.knifeInstance);
    engine::GameObject& blade = *held.knifeInstance;
    const float startRotation = blade.transform().rotation();
    run(0.1);
    EXPECT_GT(blade.getComponent<engine::Rigidbody>()->velocity().x, 0);
    const float turned = blade.transform().rotation() - startRotation;
    EXPECT_LT(turned, 0) << "clockwise";
    EXPECT_NEAR(turned, -std::abs(game::FreezeKnife::SpinSpeed) * 0.1f, 13);
    world.destroy(player.gameObject());
    world.frame(Step);
  }
}

TEST_F(Throwing, BladeSticksIntoTheEnemyAndTheHandReloads) {
  engine::GameObject& enemy = target("Enemy");
  game::LaunchSuriken& held = launcher();
  held.ThrowKnifeFun();
  engine::GameObject* blade = held.knifeInstance.get();
  // Becoming a child of the enemy is the sign that the blade has stuck. The wait ends on that very
  // frame, so the times below count from the hit.
  ASSERT_TRUE(runUntil([&] { return blade->parent() == &enemy; }));
  EXPECT_FALSE(blade->getComponent<game::FreezeKnife>()->canRotate);
  // A kinematic body no longer falls or flies by itself, so the blade keeps its place on the enemy
  // and follows it when it is moved.
  EXPECT_EQ(blade->getComponent<engine::Rigidbody>()->bodyType(), engine::BodyType::Kinematic);
  EXPECT_FALSE(blade->getComponent<engine::CircleCollider>()->enabled());
  EXPECT_TRUE(blade->child(1)->activeSelf());
  const engine::Vec3 stuckAt = blade->transform().position();
  enemy.transform().setLocalPosition({0, 1, 0});
  EXPECT_NEAR(blade->transform().position().y, stuckAt.y + 1, 1e-4) << "moves with the enemy";
  // The three waits end 0.88, 0.94 and 1.04 s after the hit. The hand must reload between the
  // first two and the blade go between the last two, so the reload comes first.
  run(0.88);
  EXPECT_FALSE(held.shruikenFake->activeSelf());
  EXPECT_EQ(blades(), 1u);
  run(0.06);
  EXPECT_TRUE(held.shruikenFake->activeSelf()) << "back in hand before the blade goes";
  EXPECT_EQ(blades(), 1u);
  run(0.1);
  EXPECT_EQ(blades(), 0u);
}

struct TargetCase {
  const char* name;
  const char* tag;
  bool removed;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

const TargetCase targetCases[] = {
    {"EnemyMainBody", "ParentEnemy", true},
    {"Arena", "RuinsArena", true},
    {"AnythingElse", "Untagged", false},
};

class BladeTarget : public Throwing, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(BladeTarget, FallsAwayFromTheBodyAndTheArenaAndPassesTheRest) {
  target(GetParam().tag);
  game::LaunchSuriken& held = launcher();
  held.ThrowKnifeFun();
  engine::GameObject* blade = held.knifeInstance.get();
  run(0.6);
  ASSERT_EQ(blades(), 1u);
  // Without a parent the blade has not stuck, which tells these targets apart from one tagged
  // Enemy.
  EXPECT_EQ(blade->parent(), nullptr);
  EXPECT_TRUE(blade->getComponent<game::FreezeKnife>()->canRotate) << "still spinning";
  EXPECT_EQ(blade->getComponent<engine::Rigidbody>()->bodyType(), engine::BodyType::Dynamic);
  if (GetParam().removed) {
    EXPECT_LT(blade->transform().position().x, 0) << "stopped at the box, falling";
  } else {
    // The box ends at x = 0.25, so a blade beyond 1 has passed right through it, while a stopped
    // one is still left of its centre.
    EXPECT_GT(blade->transform().position().x, 1) << "flew on through";
  }
  run(game::FreezeKnife::MaxFlight);
  // One that flew on has flown its longest meanwhile: lost, and the hand reloaded too.
  EXPECT_EQ(blades(), 0u);
  EXPECT_TRUE(held.shruikenFake->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, BladeTarget, ::testing::ValuesIn(targetCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Thrown past everything, a blade would fly or fall for ever and the hand stay
// empty: it is lost once below the floor, or after its longest flight.
TEST_F(Throwing, ABladeThatMeetsNothingIsLostAndTheHandReloads) {
  // The two heights reach the two ways of being lost: from 0 the blade gets below the floor first,
  // and from 200 it is still above it when its longest flight ends.
  for (const float height : {0.0f, 200.0f}) {
    SCOPED_TRACE(height);
    game::LaunchSuriken& held = launcher(height);
    held.ThrowKnifeFun();
    // A checked reference, because the blade is destroyed during the test: it then reads as false,
    // where a plain pointer would dangle.
    engine::Ref<engine::GameObject> blade = held.knifeInstance.get();
    run(0.5);
    EXPECT_TRUE(blade);
    EXPECT_FALSE(held.shruikenFake->activeSelf());
    // Added to the 0.5 s already flown, this takes the blade past its longest flight whatever the
    // height.
    run(game::FreezeKnife::MaxFlight);
    EXPECT_FALSE(blade) << (height > 0 ? "its flight was over" : "it fell below the floor");
    EXPECT_TRUE(held.shruikenFake->activeSelf());
    // Removed so that the next pass has only its own launcher, at the other height.
    world.destroy(held.gameObject());
    world.frame(Step);
  }
}

// The clips of a knocked-out fighter play on; their switches arm nothing
// until it is back on its feet.
TEST_F(Throwing, KnockedOutFighterArmsAndThrowsNothing) {
  game::Character& fighter = spawn(3);
  fighter.gameObject().child(0)->setTag("Player");
  carriedBy(fighter);
  CharacterMovement& moves = *fighter.Movement;
  int weaponArmed = 0;
  moves.OnActivateWeapon.subscribe(this, [&] { ++weaponArmed; });
  auto strike = [&] {
    moves.ActivateLeftHand();
    moves.ActivateRightHand();
    moves.ActivateHeadKnockout();
    moves.ActivateWeapon();
    moves.throwWeapon();
  };
  auto armed = [&] {
    return std::vector<bool>{fighter.Limbs->leftHand->gameObject().activeSelf(),
                             fighter.Limbs->rightHand->gameObject().activeSelf(),
                             fighter.Limbs->head->headKnockout->gameObject().activeSelf()};
  };
  fighter.Knockout();
  strike();
  EXPECT_EQ(armed(), std::vector<bool>(3, false));
  EXPECT_EQ(weaponArmed, 0);
  EXPECT_EQ(blades(), 0u);
  fighter.Revive();
  ASSERT_TRUE(runUntil([&] { return !fighter.IsBeingRevived; }));
  strike();
  EXPECT_EQ(armed(), std::vector<bool>(3, true));
  EXPECT_EQ(weaponArmed, 1);
  EXPECT_EQ(blades(), 1u);
}

TEST_F(Throwing, SlowMotionStretchesTheSpinTheReloadAndTheRemoval) {
  engine::GameObject& enemy = target("Enemy");
  game::LaunchSuriken& held = launcher();
  world.time().setTimeScale(0.5f);
  held.ThrowKnifeFun();
  engine::GameObject& blade = *held.knifeInstance;
  const float startRotation = blade.transform().rotation();
  run(0.2);
  // At half speed 0.2 s of real time is 0.1 s of game time, so the blade has turned as far as in
  // 0.1 s at full speed.
  EXPECT_NEAR(blade.transform().rotation() - startRotation, game::FreezeKnife::SpinSpeed * 0.1f, 13);
  ASSERT_TRUE(runUntil([&] { return blade.parent() == &enemy; }));
  // This is 0.9 s of game time after the hit, still short of the reload. The further 0.3 s make
  // 1.05 s, by which the hand has reloaded and the blade is gone.
  run(1.8);  // at full speed the hand would have reloaded and the blade gone
  EXPECT_FALSE(held.shruikenFake->activeSelf());
  EXPECT_EQ(blades(), 1u);
  run(0.3);
  EXPECT_TRUE(held.shruikenFake->activeSelf());
  EXPECT_EQ(blades(), 0u);
}

}  // namespace
