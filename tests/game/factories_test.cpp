// Fighters built from equipment records: size, facing, colour, the knees of
// a mirrored fighter, and names no template carries.

#include <algorithm>

#include "engine/log/log.h"
#include "game/fighter/eye.h"
#include "game/items/character_dresser.h"
#include "game/items/character_factory.h"
#include "game/items/item_factories.h"
#include "tests/game/hit_scene.h"

namespace {

// Builds fighters and equipment through the factories and checks the resulting objects. SetUp puts
// the character, weapon and eyes factories on one holder object and fills in their templates and
// palette before activating it. A test fills a CharacterData record, calls Load on it and passes
// it to Create, which gives the fighter its size, side and colour. Equipment named in the record
// is added by a separate call to CharacterDresser::Dress, which needs the finished fighter.
class Factories : public testing_support::HitScene {
protected:
  void SetUp() override {
    HitScene::SetUp();
    auto& holder = world.createObject("factories");
    // Kept inactive while the fields below are filled, so that whatever the factories do on
    // becoming active finds their templates and colours in place.
    holder.setActive(false);
    factory = &holder.addComponent<game::CharacterFactory>();
    factory->characterTemplate = &assets.load<engine::Template>("templates/fighter.json");
    factory->characterColors = &assets.load<game::CharacterColors>("items/palette.json");
    weapons = &holder.addComponent<game::WeaponFactory>();
    weapons->templates = {&assets.load<engine::Template>("templates/weapons/weapon1.json"),
                          &assets.load<engine::Template>("templates/weapons/weapon2.json")};
    eyes = &holder.addComponent<game::EyesFactory>();
    eyes->templates = {&assets.load<engine::Template>("templates/eyes/eyes1.json")};
    holder.setActive(true);
  }

  // Load comes after the fields are set and before Create. An empty colour is a case of its own
  // and gives the grey fighter.
  game::Character& build(game::Side side, float scale, std::string color = "") {
    game::CharacterData data;
    data.side = side;
    data.scale = scale;
    data.color = std::move(color);
    data.Load();
    game::Character* c = factory->Create(data);
    EXPECT_NE(c, nullptr);
    return *c;
  }

  static engine::Color colorOf(game::Character& c, const char* limb) {
    return c.gameObject().find(limb)->getComponent<engine::Sprite>()->color;
  }

  game::CharacterFactory* factory = nullptr;
  game::WeaponFactory* weapons = nullptr;
  game::EyesFactory* eyes = nullptr;
};

TEST_F(Factories, ALeftFighterIsAlwaysBuiltAtOneFifteenAndARightOneMirroredAtItsScale) {
  // Both records ask for 1.3: the left fighter ignores it and gets 1.15, the right one gets 1.3
  // with x negated to face the other way.
  game::Character& l = build(game::Side::Left, 1.3f);
  game::Character& r = build(game::Side::Right, 1.3f);
  EXPECT_EQ(l.transform().localScale(), (engine::Vec3{1.15f, 1.15f, 1}));
  EXPECT_EQ(r.transform().localScale(), (engine::Vec3{-1.3f, 1.3f, 1}));
  EXPECT_EQ(l.Side, game::Side::Left);
  EXPECT_EQ(r.Side, game::Side::Right);
}

// One whole fighter draws over the other: the left one adds 100 to every order.
TEST_F(Factories, TheLeftFighterDrawsInFrontOfTheRightOne) {
  game::Character& l = build(game::Side::Left, 1.15f);
  game::Character& r = build(game::Side::Right, 1.15f);
  // Both heads come from the same template, so any difference between their orders was added by
  // the factory.
  auto orderOf = [](game::Character& c) { return c.Limbs->head->SpriteRenderer->sortingOrder; };
  EXPECT_EQ(orderOf(l), orderOf(r) + game::CharacterFactory::LeftSortingOffset);
}

struct ColourCase {
  const char* name;
  std::string colour;
  engine::Color front;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ColourCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class Colours : public Factories, public ::testing::WithParamInterface<ColourCase> {};

// The far arm and leg keep their authored shade on top of the colour.
TEST_P(Colours, EveryActiveLimbTakesTheColour) {
  game::Character& c = build(game::Side::Left, 1.15f, GetParam().colour);
  const engine::Color want = GetParam().front;
  EXPECT_EQ(colorOf(c, "torso"), want);
  EXPECT_EQ(colorOf(c, "head"), want);
  const engine::Color back = colorOf(c, "upperArmBack");
  // Grey gives 0.5 * 0.8 = 0.4, and Red gives 224 / 255, about 0.878, times 0.8, about 0.703.
  // Black stays 0 with or without the shade, so only the other two cases prove it. Alpha is not
  // darkened.
  EXPECT_NEAR(back.r, want.r * 0.8f, 1e-5);
  EXPECT_NEAR(back.a, want.a * 1.0f, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Cases, Colours,
                         ::testing::Values(ColourCase{"NoneIsGrey", "", {0.5f, 0.5f, 0.5f, 1}},
                                           ColourCase{"UnknownIsBlack", "Mauve", {0, 0, 0, 1}},
                                           ColourCase{"APaletteColour", "Red",
                                                      {0xe0 / 255.0f, 0x41 / 255.0f, 0x3a / 255.0f, 1}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Factories, ALimbInactiveWhenColouredKeepsItsColour) {
  game::CharacterData data;
  data.color = "Red";
  data.Load();
  game::Character& c = *factory->Create(data);
  engine::GameObject& arm = *c.gameObject().find("lowerArmFront");
  arm.setActive(false);
  // Changed in items directly, without another Load, because SetCharacterColor takes the name from
  // there. The torso turning Blue shows that the second colouring ran, so the arm staying Red is
  // due to its being inactive.
  data.items[game::ItemType::Color] = "Blue";
  factory->SetCharacterColor(data, c);
  arm.setActive(true);
  EXPECT_EQ(arm.getComponent<engine::Sprite>()->color, factory->characterColors->GetColor("Red"));
  EXPECT_EQ(colorOf(c, "torso"), factory->characterColors->GetColor("Blue"));
}

TEST_F(Factories, TwoCreationsOfOneNameAreTwoObjects) {
  game::Weapon* a = weapons->Create("Weapon1");
  game::Weapon* b = weapons->Create("Weapon1");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(&a->gameObject(), &b->gameObject());
  // The factory leaves a new weapon without a parent; placing it in a hand is up to the caller.
  EXPECT_EQ(a->gameObject().parent(), nullptr);
}

// An old or edited save may name what no template carries: nothing is made,
// once reported, and the fighter is dressed without it.
TEST_F(Factories, ANameNoTemplateCarriesMakesNothingAndIsReportedOnce) {
  engine::LogCapture log;
  EXPECT_EQ(weapons->Create("Weapon99"), nullptr);
  EXPECT_EQ(weapons->Create("Weapon99"), nullptr);
  // Two failed requests must leave a single line with the name. The count is taken before Dress
  // asks for the same weapon again below.
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& line) { return line.find("Weapon99") != std::string::npos; }),
            1);
  game::CharacterData data;
  data.weapon = "Weapon99";
  data.eyes = "Eyes1";
  data.Load();
  game::Character& c = *factory->Create(data);
  game::CharacterDresser::Dress(world, c, data);
  EXPECT_EQ(c.gameObject().getComponentInChildren<game::Weapon>(true), nullptr);
  // The unknown weapon must not end the dressing early: the eyes in the same record are still put
  // on.
  EXPECT_NE(c.gameObject().getComponentInChildren<game::Eye>(true), nullptr);
}

TEST_F(Factories, EyesAndFaceTakeTheHeadsSizeAndFacing) {
  game::CharacterData data;
  data.side = game::Side::Right;
  data.scale = 1.3f;
  data.eyes = "Eyes1";
  data.Load();
  game::Character& c = *factory->Create(data);
  game::CharacterDresser::Dress(world, c, data);
  engine::GameObject& worn = *c.Limbs->head->gameObject().find("Eyes1");
  // The eyes inherit the fighter's mirrored scale of -1.3 through the head, so they need no
  // mirroring of their own.
  EXPECT_FLOAT_EQ(worn.transform().lossyScale().x, -1.3f);
  EXPECT_EQ(worn.transform().position(), c.Limbs->head->transform().position());
}

// The physics turns a mirrored hinge's range itself: a right-side fighter's
// knees must bend as the mirror image of a left-side fighter's.
TEST_F(Factories, ARightSideFightersKneesBendAsTheMirrorOfALeftSideOnes) {
  game::Character& l = build(game::Side::Left, 1.15f);
  game::Character& r = build(game::Side::Right, 1.15f);
  l.transform().setPosition({-2.5f, FloorTop + 1.6f, 0});
  r.transform().setPosition({2.5f, FloorTop + 1.6f, 0});
  world.frame(Step);
  l.Movement->Split();
  r.Movement->Split();
  run(0.6);
  // The bend is the lower leg's rotation relative to the upper leg's, so a lean of the whole body
  // cancels out.
  auto knee = [](game::Character& c, int leg) {
    return c.Limbs->lowerLegs[leg]->transform().rotation() - c.Limbs->upperLegs[leg]->transform().rotation();
  };
  for (int leg = 0; leg < 2; ++leg) {
    // Without this, two pairs of straight legs would pass the mirror check below as 0 against 0.
    // With a left knee at 20, the right one has to lie between -23 and -17.
    EXPECT_GT(std::abs(knee(l, leg)), 5) << "the knee bends in a split";
    EXPECT_NEAR(knee(r, leg), -knee(l, leg), 3) << "leg " << leg;
  }
}

}  // namespace
