// Helmets that chip and mend, weapons that arm with their wielder's events,
// and what stays true when either is put away and taken out again.

#include "tests/game/hit_scene.h"

namespace {

// Plays blows between a left and a right fighter and follows what they do to a worn helmet or a
// held weapon. SetUp spawns the pair anew for each test, which then equips a fighter before
// striking, mostly through punch, which readies the left fighter's hand and hits a given collider.
// Damage is read back from the helmet's counter and from which parts still have a parent, arming
// from the weapon's collider. Tests of repair go through reviveRight, which steps the world until
// the revival has ended.
class Equipment : public testing_support::HitScene {
protected:
  void SetUp() override {
    HitScene::SetUp();
    spawnPair();
  }

  // One blow of the left fighter's right hand on whatever `target` is.
  void punch(engine::Collider& target) {
    game::Hand& h = hand(*left);
    // Punches in a loop follow each other with no frame between them, so a cool-down left by the
    // last one would not have run out.
    h.cooldownTimer = 0;
    // A blocked blow switches the hand's object off, so it has to be armed again before every
    // strike.
    left->Movement->ActivateRightHand();
    strike(h, target);
  }

  // The limit of 300 frames turns a revival that never ends into a failed assertion instead of an
  // endless loop. That assertion leaves only this helper; the calling test carries on.
  void reviveRight() {
    right->Knockout();
    right->Revive();
    for (int i = 0; i < 300 && right->IsBeingRevived; ++i) world.frame(Step);
    ASSERT_FALSE(right->IsBeingRevived);
  }

  static engine::Collider& zoneOf(game::Helmet& helmet) { return *helmet.gameObject().getComponent<engine::Collider>(); }
  // One flag per entry of parts, in the same order; a part that was knocked off has no parent.
  static std::vector<bool> attached(const game::Helmet& helmet) {
    std::vector<bool> on;
    for (const auto& part : helmet.parts) on.push_back(part->gameObject().parent() != nullptr);
    return on;
  }
};

TEST_F(Equipment, AHelmetOfThreePartsStopsThreeBlowsThenTheHeadIsReached) {
  game::Helmet& helmet = putOnHelmet(*right);
  for (int blow = 1; blow <= 3; ++blow) {
    punch(zoneOf(helmet));
    EXPECT_EQ(helmet.partsDestroyed, blow);
    EXPECT_FALSE(hand(*left).gameObject().activeSelf()) << "the blocked hand is disarmed";
  }
  EXPECT_TRUE(helmet.IsDestroyed);
  EXPECT_EQ(attached(helmet), (std::vector<bool>{false, false, false}));
  // The fourth blow finds the count at 3 and must leave it there, though the zone is still passed
  // in as the target.
  punch(zoneOf(helmet));
  EXPECT_EQ(helmet.partsDestroyed, 3) << "a destroyed helmet takes no more";
  punch(head(*right));
  EXPECT_TRUE(right->IsKnockedOut);
}

TEST_F(Equipment, TheFirstBlowHidesTheWholePictureAndItsFinish) {
  game::Helmet& helmet = putOnHelmet(*right);
  engine::GameObject& picture = helmet.completeHelmetSpriteRenderer->gameObject();
  punch(zoneOf(helmet));
  EXPECT_FALSE(helmet.completeHelmetSpriteRenderer->enabled());
  EXPECT_FALSE(picture.find("finish")->getComponent<engine::Sprite>()->enabled());
  // One blow takes one piece, so the second must now be visible by itself in place of the hidden
  // whole picture.
  EXPECT_TRUE(helmet.parts[1]->getComponent<engine::Sprite>()->enabled());
  EXPECT_EQ(engine::Audio::of(world).voices().size(), 1u) << "the chip is heard";
}

TEST_F(Equipment, AReleasedPartFallsAndARepairedOneSitsBackInPlace) {
  game::Helmet& helmet = putOnHelmet(*right);
  game::HelmetPart& part = *helmet.parts[0];
  punch(zoneOf(helmet));
  const float releasedAt = part.transform().position().y;
  run(0.5);
  EXPECT_LT(part.transform().position().y, releasedAt - 0.5f);
  helmet.Repair();
  world.frame(Step);
  EXPECT_EQ(part.gameObject().parent(), &helmet.completeHelmetSpriteRenderer->gameObject());
  // Compared exactly: the repaired part must be put at the picture's origin, not just near it,
  // however far it fell.
  EXPECT_EQ(part.transform().localPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_FALSE(part.rb) << "the body added on release is gone";
}

TEST_F(Equipment, AWearerRevivedHasItsHelmetWholeAgain) {
  game::Helmet& helmet = putOnHelmet(*right);
  for (int blow = 0; blow < 3; ++blow) punch(zoneOf(helmet));
  // Repair is not called here; the wearer's revival alone has to bring back all three parts and
  // reset the count from 3 to 0.
  reviveRight();
  EXPECT_FALSE(helmet.IsDestroyed);
  EXPECT_EQ(helmet.partsDestroyed, 0);
  EXPECT_EQ(attached(helmet), (std::vector<bool>{true, true, true}));
  punch(zoneOf(helmet));
  EXPECT_EQ(helmet.partsDestroyed, 1) << "it stops blows again";
}

// Taken off and put back on, a helmet still listens for its wearer's revive.
TEST_F(Equipment, AHelmetDeactivatedAndReactivatedStillRepairs) {
  game::Helmet& helmet = putOnHelmet(*right);
  punch(zoneOf(helmet));
  helmet.gameObject().setActive(false);
  helmet.gameObject().setActive(true);
  reviveRight();
  EXPECT_EQ(helmet.partsDestroyed, 0);
  // Zero would mean the subscription was lost when the helmet was switched off, two that switching
  // it on added a second one beside the first.
  EXPECT_EQ(right->OnRevived.subscriberCount(), 1u);
}

TEST_F(Equipment, AHelmetRidesOnItsWearersHeadWithItsSizeAndFacing) {
  game::Helmet& helmet = putOnHelmet(*right);
  const engine::Vec2 scale = helmet.transform().lossyScale();
  EXPECT_FLOAT_EQ(scale.x, -1);
  EXPECT_FLOAT_EQ(scale.y, 1);
  right->Movement->Move(1);
  run(0.8);
  const engine::Vec3 on = helmet.transform().position(), headAt = right->Limbs->head->transform().position();
  EXPECT_NEAR(on.x, headAt.x, 0.05);
  EXPECT_NEAR(on.y, headAt.y, 0.05);
}

TEST_F(Equipment, AWeaponStartsDisarmedAndArmsWithItsWielder) {
  game::Weapon& weapon = giveWeapon(*left);
  // A weapon is disarmed through its collider, unlike a hand, whose whole object goes inactive.
  EXPECT_FALSE(weapon.col->enabled());
  left->Movement->ActivateWeapon();
  EXPECT_TRUE(weapon.col->enabled());
  left->Movement->DeactivateWeapon();
  EXPECT_FALSE(weapon.col->enabled());
}

// Put away and taken out again, a weapon still arms, and only once per event.
TEST_F(Equipment, AWeaponDeactivatedAndReactivatedStillArms) {
  game::Weapon& weapon = giveWeapon(*left);
  weapon.gameObject().setActive(false);
  weapon.gameObject().setActive(true);
  left->Movement->ActivateWeapon();
  EXPECT_TRUE(weapon.col->enabled());
  EXPECT_EQ(left->Movement->OnActivateWeapon.subscriberCount(), 1u);
}

TEST_F(Equipment, AWeaponBlockedByAHelmetIsDisarmed) {
  game::Weapon& weapon = giveWeapon(*left);
  game::Helmet& helmet = putOnHelmet(*right);
  left->Movement->ActivateWeapon();
  strike(weapon, zoneOf(helmet));
  EXPECT_FALSE(weapon.col->enabled());
  EXPECT_EQ(helmet.partsDestroyed, 1);
}

// In the hand as authored: it turns with the forearm, with the fighter's size and facing.
TEST_F(Equipment, AWeaponSitsInTheHandMirroredOnlyForTheRightSide) {
  game::Weapon& forLeft = giveWeapon(*left);
  game::Weapon& forRight = giveWeapon(*right);
  EXPECT_GT(forLeft.transform().lossyScale().x, 0);
  EXPECT_LT(forRight.transform().lossyScale().x, 0);
  for (auto [weapon, fighter] : {std::pair{&forLeft, left}, std::pair{&forRight, right}}) {
    const engine::Vec3 grip = weapon->transform().position();
    const engine::Vec3 handAt = fighter->Limbs->rightHand->transform().position();
    EXPECT_NEAR(grip.x, handAt.x, 1e-4);
    // Both fighters hold the weapon in the limb called rightHand; mirroring the fighter does not
    // swap its limbs.
    EXPECT_NEAR(grip.y, handAt.y, 1e-4);
    EXPECT_NEAR(weapon->transform().rotation(), fighter->Limbs->rightLowerArm->transform().rotation(), 1e-3);
  }
}

}  // namespace
