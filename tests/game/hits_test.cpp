// Who strikes with what, armed or not, where, against a raised shield or a
// helmet: a knockout or not, and what the striking part is left as.

#include <functional>

#include "tests/game/hit_scene.h"

namespace {

using testing_support::HitScene;

// Checks single blows between two fighters who stand face to face. A blow is sent straight to the
// trigger handler through strike, so a row in the table arms a part, reports its contacts in a
// chosen order and then reads IsKnockedOut, mostly without running a frame. The using lines make
// the scene's protected helpers public, because the table's lambdas are not members and get the
// fixture as an argument. The single tests below the table use the same fixture for what a blow
// leaves behind: cooldowns, sound, sparks and thrown heads.
class Hits : public HitScene {
public:
  using HitScene::giveWeapon;
  using HitScene::hand;
  using HitScene::head;
  using HitScene::putOnHelmet;
  using HitScene::shield;
  using HitScene::strike;
  using HitScene::zone;
  void runFor(double seconds) { run(seconds); }
  // Sets both heads' velocities directly, so a headbutt sent before the next frame compares
  // exactly these numbers.
  static void speedHeads(game::Character& a, float attackerSpeed, game::Character& v, float victimSpeed) {
    a.Limbs->head->Rigidbody->setVelocity({attackerSpeed, 0});
    v.Limbs->head->Rigidbody->setVelocity({victimSpeed, 0});
  }

protected:
  void SetUp() override {
    HitScene::SetUp();
    // Comes after the scene's own set-up, so the sound player and the effects exist before a
    // fighter can be struck.
    spawnPair();
  }
};

using Fighter = game::Character;

struct HitCase {
  const char* name;
  std::function<void(Hits&, Fighter& attacker, Fighter& victim)> act;
  // The state expected of the victim only; the attacker must stay up in every row.
  bool knockedOut;
};

// googletest finds this through the argument's namespace and prints a failing row by its name, not
// as raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

// Kept apart from Hits so that the plain TEST_F tests can use the fixture without a parameter.
class HitTable : public Hits, public ::testing::WithParamInterface<HitCase> {};

// The names become parts of test names, so they must be unique and made of letters and digits.
const HitCase hitCases[] = {
    {"ArmedHandOnHead",
     [](Hits& t, Fighter& a, Fighter& v) {
       a.Movement->ActivateRightHand();
       t.strike(t.hand(a), t.head(v));
     },
     true},
    {"ArmedHandOnTorso",
     [](Hits& t, Fighter& a, Fighter& v) {
       a.Movement->ActivateRightHand();
       t.strike(t.hand(a), *v.Limbs->torso->Collider);
     },
     false},
    {"DisarmedHandOnHead", [](Hits& t, Fighter& a, Fighter& v) { t.strike(t.hand(a), t.head(v)); }, false},
    {"HandOnItsOwnHead",
     [](Hits& t, Fighter& a, Fighter&) {
       a.Movement->ActivateRightHand();
       // Here it is the check on the attacker that matters: the hand must not knock out its own
       // body.
       t.strike(t.hand(a), t.head(a));
     },
     false},
    {"HandMeetsHandThenHead",
     [](Hits& t, Fighter& a, Fighter& v) {
       a.Movement->ActivateRightHand();
       v.Movement->ActivateRightHand();
       // The clash disarms the hand, so the blow on the head that follows must do nothing.
       t.strike(t.hand(a), *t.hand(v).Collider);
       t.strike(t.hand(a), t.head(v));
     },
     false},
    {"HandOnCooldownAfterABlock",
     [](Hits& t, Fighter& a, Fighter& v) {
       a.Movement->ActivateRightHand();
       t.hand(a).BlockOtherHand();
       // This row and the next bracket the cooldown: still running after 0.4 s, over after 0.54 s.
       t.runFor(0.4);
       t.strike(t.hand(a), t.head(v));
     },
     false},
    {"HandOffCooldown",
     [](Hits& t, Fighter& a, Fighter& v) {
       a.Movement->ActivateRightHand();
       t.hand(a).BlockOtherHand();
       // The hand is not activated again: once the cooldown ends it must strike from the arming it
       // had.
       t.runFor(0.54);
       t.strike(t.hand(a), t.head(v));
     },
     true},
    {"HandOnIntactHelmet",
     [](Hits& t, Fighter& a, Fighter& v) {
       a.Movement->ActivateRightHand();
       game::Helmet& helmet = t.putOnHelmet(v);
       t.strike(t.hand(a), *helmet.gameObject().getComponent<engine::Collider>());
       t.strike(t.hand(a), t.head(v));
     },
     false},
    // One physics step may report the head before the helmet that holds it.
    {"HandOnHeadUnderIntactHelmet",
     [](Hits& t, Fighter& a, Fighter& v) {
       a.Movement->ActivateRightHand();
       game::Helmet& helmet = t.putOnHelmet(v);
       t.strike(t.hand(a), t.head(v));
       // The blow on the head is charged to the helmet, which loses one piece while the head is
       // spared.
       EXPECT_EQ(helmet.partsDestroyed, 1);
     },
     false},
    {"HandOnHeadUnderDestroyedHelmet",
     [](Hits& t, Fighter& a, Fighter& v) {
       a.Movement->ActivateRightHand();
       // With 2 parts the helper makes children 0, 1 and 2, and child 2 is the finish; two pieces
       // remain, so two TakeDamage calls use the helmet up.
       game::Helmet& helmet = t.putOnHelmet(v, 2);
       helmet.TakeDamage();
       helmet.TakeDamage();
       t.strike(t.hand(a), t.head(v));
     },
     true},
    {"HandAgainstRaisedShield",
     [](Hits& t, Fighter& a, Fighter& v) {
       a.Movement->ActivateRightHand();
       v.Movement->Block();
       // The shield is the striker here: its own trigger hears of the hand, and that must be
       // enough to spoil the blow on the head.
       t.strike(t.shield(v), *t.hand(a).Collider);
       t.strike(t.hand(a), t.head(v));
     },
     false},
    {"HandPastLoweredShield",
     [](Hits& t, Fighter& a, Fighter& v) {
       a.Movement->ActivateRightHand();
       t.strike(t.hand(a), t.head(v));
     },
     true},
    {"HeadbuttFasterHead",
     [](Hits& t, Fighter& a, Fighter& v) {
       a.Movement->ActivateHeadKnockout();
       Hits::speedHeads(a, 6, v, 2);
       t.strike(t.zone(a), t.head(v));
     },
     true},
    {"HeadbuttSlowerHead",
     [](Hits& t, Fighter& a, Fighter& v) {
       a.Movement->ActivateHeadKnockout();
       Hits::speedHeads(a, 2, v, 6);
       t.strike(t.zone(a), t.head(v));
     },
     false},
    {"HeadbuttEqualSpeeds",
     [](Hits& t, Fighter& a, Fighter& v) {
       a.Movement->ActivateHeadKnockout();
       // Opposite directions but equal speeds. A comparison of signed velocities would see 4 > -4
       // and knock the victim out; the expected result needs magnitudes and a strictly faster
       // attacker.
       Hits::speedHeads(a, 4, v, -4);
       t.strike(t.zone(a), t.head(v));
     },
     false},
    {"HeadbuttOnIntactHelmet",
     [](Hits& t, Fighter& a, Fighter& v) {
       a.Movement->ActivateHeadKnockout();
       // The attacker is clearly faster, so only the helmet can prevent the knockout.
       Hits::speedHeads(a, 6, v, 0);
       game::Helmet& helmet = t.putOnHelmet(v);
       t.strike(t.zone(a), *helmet.gameObject().getComponent<engine::Collider>());
       t.strike(t.zone(a), t.head(v));
     },
     false},
    {"HeadbuttAgainstRaisedShield",
     [](Hits& t, Fighter& a, Fighter& v) {
       a.Movement->ActivateHeadKnockout();
       Hits::speedHeads(a, 6, v, 0);
       v.Movement->Block();
       t.strike(t.shield(v), *t.zone(a).gameObject().getComponent<engine::Collider>());
       t.strike(t.zone(a), t.head(v));
     },
     false},
    {"ArmedWeaponOnHead",
     [](Hits& t, Fighter& a, Fighter& v) {
       game::Weapon& weapon = t.giveWeapon(a);
       a.Movement->ActivateWeapon();
       t.strike(weapon, t.head(v));
     },
     true},
    {"WeaponOnIntactHelmet",
     [](Hits& t, Fighter& a, Fighter& v) {
       game::Weapon& weapon = t.giveWeapon(a);
       a.Movement->ActivateWeapon();
       game::Helmet& helmet = t.putOnHelmet(v);
       t.strike(weapon, *helmet.gameObject().getComponent<engine::Collider>());
       // A disabled collider makes no contacts in the physics, but strike reports whatever it is
       // given, so the test has to check first.
       if (weapon.col->enabled()) t.strike(weapon, t.head(v));
     },
     false},
    {"WeaponAgainstRaisedShield",
     [](Hits& t, Fighter& a, Fighter& v) {
       game::Weapon& weapon = t.giveWeapon(a);
       a.Movement->ActivateWeapon();
       v.Movement->Block();
       t.strike(t.shield(v), *weapon.col);
       if (weapon.col->enabled()) t.strike(weapon, t.head(v));
     },
     false},
    {"OwnWeaponPastOwnShield",
     [](Hits& t, Fighter& a, Fighter& v) {
       game::Weapon& weapon = t.giveWeapon(a);
       a.Movement->ActivateWeapon();
       a.Movement->Block();
       t.strike(t.shield(a), *weapon.col);
       // If the owner's shield had switched the weapon off, this blow would be skipped and the
       // expected knockout would be missing.
       if (weapon.col->enabled()) t.strike(weapon, t.head(v));
     },
     true},
};

TEST_P(HitTable, KnocksOutOrNot) {
  GetParam().act(*this, *left, *right);
  EXPECT_EQ(right->IsKnockedOut, GetParam().knockedOut);
  EXPECT_FALSE(left->IsKnockedOut);
}

INSTANTIATE_TEST_SUITE_P(Cases, HitTable, ::testing::ValuesIn(hitCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Hits, HandsThatClashAreBothDisarmedAndCooling) {
  game::Hand& a = hand(*left);
  game::Hand& b = hand(*right);
  left->Movement->ActivateRightHand();
  right->Movement->ActivateRightHand();
  // The physics tells both hands of one contact.
  strike(a, *b.Collider);
  // By now the first report has already dealt with the clash; the second must leave the same
  // result.
  strike(b, *a.Collider);
  EXPECT_FALSE(a.gameObject().activeSelf());
  EXPECT_FALSE(b.gameObject().activeSelf());
  // No frame has run since the clash, so the timer still holds its full duration.
  EXPECT_FLOAT_EQ(a.cooldownTimer, game::Hand::CooldownDuration);
  EXPECT_FLOAT_EQ(b.cooldownTimer, game::Hand::CooldownDuration);
  EXPECT_EQ(knockouts, 0);
}

TEST_F(Hits, KnockoutPlaysItsSoundAndSparks) {
  left->Movement->ActivateRightHand();
  strike(hand(*left), head(*right));
  const auto voices = engine::Audio::of(world).voices();
  ASSERT_EQ(voices.size(), 1u);
  // Compares clip pointers, which relies on the database handing out the same loaded sound to the
  // game and to the test.
  EXPECT_EQ(voices[0].clip, assets.load<game::Sound>("sounds/punch.json").clip.get());
  auto* spawner = world.findObjectOfType<game::ParticleSpawner>();
  ASSERT_EQ(spawner->particleEntries.size(), 1u);
  const engine::Vec3 at = spawner->particleEntries[0].particle.object->transform().position();
  const engine::Vec3 handAt = hand(*left).transform().position();
  EXPECT_NEAR(at.x, handAt.x, 1e-4);
  EXPECT_NEAR(at.y, handAt.y, 1e-4);
}

TEST_F(Hits, AKnockedOutFighterTakesNoSecondHandKnockoutNorItsEffects) {
  // Raises the one event that is counted below; the strike must add none.
  right->Knockout();
  left->Movement->ActivateRightHand();
  strike(hand(*left), head(*right));
  EXPECT_EQ(knockouts, 1);
  EXPECT_TRUE(engine::Audio::of(world).voices().empty());
  EXPECT_TRUE(world.findObjectOfType<game::ParticleSpawner>()->particleEntries.empty());
}

// Floating back, a fighter's armed hand and weapon pass through an opponent
// that has already stood up: nothing would revive it.
TEST_F(Hits, AFighterBeingRevivedStrikesNobody) {
  game::Weapon& weapon = giveWeapon(*left);
  left->Knockout();
  left->Revive();
  left->Movement->ActivateRightHand();
  strike(hand(*left), head(*right));
  left->Movement->ActivateWeapon();
  strike(weapon, head(*right));
  EXPECT_FALSE(right->IsKnockedOut);
  EXPECT_EQ(knockouts, 1);  // its own
}

// A weapon does not check: a limp opponent still takes the blow and its
// effects, but the knockout is not raised again.
TEST_F(Hits, AWeaponStillStrikesAKnockedOutFighter) {
  game::Weapon& weapon = giveWeapon(*left);
  right->Knockout();
  left->Movement->ActivateWeapon();
  strike(weapon, head(*right));
  EXPECT_EQ(knockouts, 1);
  EXPECT_EQ(engine::Audio::of(world).voices().size(), 1u);
  EXPECT_EQ(world.findObjectOfType<game::ParticleSpawner>()->particleEntries.size(), 1u);
  // The throw shows in the velocity only after a physics step.
  world.frame(Step);
  EXPECT_GT(right->Limbs->head->Rigidbody->velocity().y, 5);  // thrown upwards
}

// A blow throws the head the way the striking body moved.
TEST_F(Hits, KnockoutsThrowTheHead) {
  left->Movement->ActivateRightHand();
  // The head must end up faster than the arm's 10, so merely passing on the arm's velocity would
  // not be enough.
  hand(*left).lowerArmRb->setVelocity({10, 0});
  strike(hand(*left), head(*right));
  world.frame(Step);
  EXPECT_GT(right->Limbs->head->Rigidbody->velocity().x, 10);
}

// A head-butt pushes the head with the attacking head's velocity times its
// strength, the velocity cut to 200 units a second. Measured on a victim's
// head cut loose from its neck and weightless, so one physics step shows the
// push alone, and heavy, so the speed it gains stays below the physics' limit
// of a step.
struct HeadbuttCase {
  const char* name;
  engine::Vec2 blow;  // the attacker's head
  engine::Vec2 used;  // what the push is made of
};

void PrintTo(const HeadbuttCase& c, std::ostream* os) { *os << c.name; }

const HeadbuttCase headbuttCases[] = {
    {"Slow", {100, 0}, {100, 0}},
    {"AtTheLimit", {120, 160}, {120, 160}},
    {"Fast", {300, 0}, {200, 0}},
    {"FastUpwards", {180, 240}, {120, 160}},
};

class HeadbuttPush : public Hits, public ::testing::WithParamInterface<HeadbuttCase> {};

TEST_P(HeadbuttPush, IsTheBlowClampedAtTwoHundredUnitsASecond) {
  engine::Rigidbody& victimHead = *right->Limbs->head->Rigidbody;
  right->Limbs->head->getComponent<engine::HingeJoint>()->setEnabled(false);
  victimHead.setMass(50);
  victimHead.setVelocity({0, 0});
  left->Movement->ActivateHeadKnockout();
  zone(*left).rb->setVelocity(GetParam().blow);
  strike(zone(*left), head(*right));
  ASSERT_TRUE(right->IsKnockedOut);
  victimHead.setGravityScale(0);  // the limp body's heavier fall is no part of the blow
  world.frame(Step);
  const engine::Vec2 push = GetParam().used * zone(*left).knockoutStrength;
  const engine::Vec2 gained = victimHead.velocity() * victimHead.mass() / static_cast<float>(Step);
  EXPECT_NEAR(gained.x, push.x, push.length() * 0.01f);
  EXPECT_NEAR(gained.y, push.y, push.length() * 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadbuttPush, ::testing::ValuesIn(headbuttCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The hand is held to its forearm by the physics, not by a joint.
TEST_F(Hits, AnArmedHandFollowsItsForearm) {
  game::Hand& h = hand(*left);
  left->Movement->ActivateRightHand();
  left->Movement->Move(1);
  run(0.6);
  // localPosition is a point in the forearm's space. The hand is compared with it loosely, within
  // 0.15, because it trails the moving arm.
  const engine::Vec2 expected = h.lowerArmRb->transform().transformPoint(h.localPosition);
  const engine::Vec2 at = h.transform().position().xy();
  EXPECT_NEAR(at.x, expected.x, 0.15);
  EXPECT_NEAR(at.y, expected.y, 0.15);
}

}  // namespace
