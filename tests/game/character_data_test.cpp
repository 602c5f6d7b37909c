// A fighter's equipment record (building it, the store's equip and unequip,
// what it holds) and the colour palette lookup.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/app_storage.h"
#include "game/fighter/character_settings.h"
#include "game/items/character_colors.h"
#include "game/items/character_data.h"
#include "game/items/item.h"
#include "game/register_types.h"
#include "game/ui/change_items.h"
#include "game/ui/store_item_element.h"
#include "tests/engine/temp_folder.h"

using game::ChangeItems;
using game::CharacterData;
using game::ItemType;
using game::Side;
using game::StoreItemElement;

namespace {

using ItemMap = std::map<ItemType, std::string>;

// Readable form of an item map, so a failing comparison names the slots.
std::string describe(const ItemMap& items) {
  // The map is sorted by slot, so equal maps always give equal text and the tests can compare the
  // text in place of the maps. The quotes keep an empty entry (Weapon='') distinct from a slot
  // that has no entry.
  std::ostringstream out;
  for (const auto& [type, name] : items) out << engine::enumName(type) << "='" << name << "' ";
  return out.str();
}

// All four channels are printed, alpha included, because the fallback black and the second white
// differ from other colours there too.
std::string describe(engine::Color c) {
  std::ostringstream out;
  out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
  return out.str();
}

// Every field differs from the record's defaults and from the store selections
// below, so a copied or equipped value shows where it came from.
game::CharacterSettings authoredLook() {
  game::CharacterSettings s;
  s.side = Side::Right;
  s.scale = 1.75f;
  s.team = "Blue";
  s.color = "Green";
  s.headwear = "Helmet2";
  s.weapon = "Weapon3";
  s.eyes = "Eyes4";
  s.face = "Face5";
  s.difficulty = 2.25f;
  return s;
}

// Fills in just the slot and the name, which are what the unequip and holding cases vary; other
// fields keep their defaults.
game::Item item(ItemType type, std::string name) {
  game::Item i;
  i.type = type;
  i.itemName = std::move(name);
  return i;
}

// Every test starts from the same store choice, with a headwear value that
// equip must never read (helmetValue is the one).
void chooseInStore(engine::World& world) {
  ChangeItems::Selections& chosen = ChangeItems::selections(world);
  chosen.clrValue = "Pink";
  chosen.weaponValue = "Weapon8";
  // Differs from helmetValue on purpose: if equip read this field, "Helmet1" would show up where
  // "Helmet6" is expected.
  chosen.headwearValue = "Helmet1";
  chosen.helmetValue = "Helmet6";
  chosen.eyesValue = "Eyes7";
  // No throwing weapon. With one chosen, the weapons button empties the weapon slot instead of
  // filling it, so the cases that need one set it themselves.
  chosen.selectWeaponNo = 0;
}

// Fresh selections and a fresh, empty preferences file for each test.
class CharacterDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    game::registerTypes();
    chooseInStore(world);
    engine::AppStorage::open(world, dir_.path());
  }

  void TearDown() override {
    world.services().remove<engine::AppStorage>();
  }

  engine::Preferences& prefs() { return engine::AppStorage::of(world).preferences(); }

  // Equip and unequip may only touch the equipment.
  static void expectBodyKept(const CharacterData& data) {
    // The face is among the kept fields: equipping has no face slot, and unequipping a face
    // empties the map entry alone.
    const game::CharacterSettings look = authoredLook();
    EXPECT_EQ(data.face, look.face);
    EXPECT_EQ(data.side, look.side);
    EXPECT_FLOAT_EQ(data.scale, look.scale);
    EXPECT_EQ(data.team, look.team);
    EXPECT_FLOAT_EQ(data.difficulty, look.difficulty);
  }

  // The four equipment fields show the map's entries.
  static void expectFieldsFollowMap(const CharacterData& data) {
    // Uses at(), which throws on a missing slot, so a lost entry fails the test instead of being
    // created empty. Face is left out because its field does not follow the map.
    EXPECT_EQ(data.weapon, data.items.at(ItemType::Weapon));
    EXPECT_EQ(data.headwear, data.items.at(ItemType::Headwear));
    EXPECT_EQ(data.color, data.items.at(ItemType::Color));
    EXPECT_EQ(data.eyes, data.items.at(ItemType::Eyes));
  }

  // googletest builds a new fixture object for each test, so selections, button name and services
  // kept in the world never carry over.
  engine::World world;

private:
  testing_support::TempFolder dir_{"ragduel-chardata-"};
};

TEST(CharacterData, DefaultIsABareRedLeftFighter) {
  // Needs no world or storage, as the record is plain data. The map stays empty here: a default
  // record enters no slots, unlike one built from settings.
  const CharacterData data;
  EXPECT_EQ(data.side, Side::Left);
  EXPECT_FLOAT_EQ(data.scale, 1.3f);
  EXPECT_FLOAT_EQ(data.difficulty, 1.0f);
  EXPECT_EQ(data.team, "Red");
  for (const std::string* field : {&data.color, &data.headwear, &data.weapon, &data.eyes, &data.face}) {
    EXPECT_EQ(*field, "");
  }
  EXPECT_TRUE(data.items.empty()) << describe(data.items);
}

TEST_F(CharacterDataTest, BuiltFromSettingsCopiesTheLookAndEntersEverySlotButBelt) {
  const CharacterData data(authoredLook());

  EXPECT_EQ(data.color, "Green");
  EXPECT_EQ(data.headwear, "Helmet2");
  EXPECT_EQ(data.weapon, "Weapon3");
  EXPECT_EQ(data.eyes, "Eyes4");
  expectBodyKept(data);
  // Five entries and no Belt. The settings have no belt to copy, and comparing the whole map would
  // reveal an entry made for it.
  const ItemMap expected{{ItemType::Color, "Green"},
                         {ItemType::Headwear, "Helmet2"},
                         {ItemType::Weapon, "Weapon3"},
                         {ItemType::Eyes, "Eyes4"},
                         {ItemType::Face, "Face5"}};
  EXPECT_EQ(describe(data.items), describe(expected));
}

TEST_F(CharacterDataTest, LoadRebuildsTheMapFromTheFields) {
  // A save file restores only the fields; the map must follow them.
  CharacterData data(authoredLook());
  // Writes to the fields directly, as restoring a save does, which leaves the map out of date
  // until Load runs. The cleared weapon must become an empty entry and not a missing one.
  data.weapon.clear();
  data.face = "Face1";
  data.color = "Red";
  data.Load();
  EXPECT_EQ(data.items.at(ItemType::Weapon), "");
  EXPECT_EQ(data.items.at(ItemType::Face), "Face1");
  EXPECT_EQ(data.items.at(ItemType::Color), "Red");
  EXPECT_EQ(data.items.at(ItemType::Headwear), "Helmet2");
  EXPECT_FALSE(data.items.contains(ItemType::Belt));
}

TEST_F(CharacterDataTest, GetItemEntersAMissingSlotEmpty) {
  CharacterData data(authoredLook());
  EXPECT_EQ(data.GetItem(ItemType::Face), "Face5");
  // Equal addresses prove that a reference to the map's entry is returned; a copy would have
  // another address.
  EXPECT_EQ(&data.GetItem(ItemType::Face), &data.items.at(ItemType::Face)) << "returns the entry itself";

  ASSERT_FALSE(data.items.contains(ItemType::Belt));
  // Asking for a missing slot changes the record: the five entries from the settings become six,
  // with Belt empty. IsHoldingItem, tested below, must not do this.
  EXPECT_EQ(data.GetItem(ItemType::Belt), "");
  EXPECT_TRUE(data.items.contains(ItemType::Belt));
  EXPECT_EQ(data.items.size(), 6u) << describe(data.items);
}

// One press of the equip button. The optional flag keeps "never stored" apart from "stored as 0",
// though both lead to a first play. The changed map lists just the differences from the authored
// look, so an empty one means that no slot may change.
struct EquipCase {
  const char* name;
  std::optional<int> checkEquip;  // the stored "ischeckEquip"; none: never stored
  const char* button;
  int throwingWeapon;
  ItemMap changed;  // the entries expected to differ from the authored look
};
// googletest finds this overload by the argument's type and prints the case name in a failure,
// where it would otherwise dump the struct's bytes.
void PrintTo(const EquipCase& c, std::ostream* out) { *out << c.name; }

// What a first play equips. The weapon is "Weapon8" even when a throwing weapon is chosen, as the
// FirstPlayStoredZero case shows with weapon 2. It must stay above equipCases, which copies it
// during initialisation; within one source file that runs from top to bottom.
const ItemMap everySelection{{ItemType::Weapon, "Weapon8"},
                             {ItemType::Color, "Pink"},
                             {ItemType::Headwear, "Helmet6"},
                             {ItemType::Eyes, "Eyes7"}};

// The button's name is searched for a slot word, with case and plural counting: "WeaponsBtn2"
// selects weapons, "WeaponBtn" and "weaponsBtn" select nothing. The order of the words in the name
// does not matter, so "EyesColor" selects the colour. Just a stored 1 means that the first play is
// over; 2 still equips everything.
const EquipCase equipCases[] = {
    {"WeaponsButton", 1, "WeaponsBtn2", 0, {{ItemType::Weapon, "Weapon8"}}},
    {"WeaponsButtonWithThrowingWeapon", 1, "WeaponsNull", 2, {{ItemType::Weapon, ""}}},
    {"ColorButton", 1, "ColorBtn4", 0, {{ItemType::Color, "Pink"}}},
    {"HelmetButton", 1, "HelmetNull", 0, {{ItemType::Headwear, "Helmet6"}}},
    {"EyesButton", 1, "EyesBtn1", 0, {{ItemType::Eyes, "Eyes7"}}},
    // A throwing weapon only matters to the weapons button.
    {"ColorButtonWithThrowingWeapon", 1, "ColorBtn", 3, {{ItemType::Color, "Pink"}}},
    // One slot at most, chosen in the order weapons, colour, helmet, eyes.
    {"EyesAndColorWordsPickColor", 1, "EyesColor", 0, {{ItemType::Color, "Pink"}}},
    {"HelmetAndEyesWordsPickHelmet", 1, "EyesHelmet", 0, {{ItemType::Headwear, "Helmet6"}}},
    {"ColorAndWeaponsWordsPickWeapons", 1, "ColorWeapons", 0, {{ItemType::Weapon, "Weapon8"}}},
    {"NoSlotWord", 1, "BackButton", 0, {}},
    {"EmptyButton", 1, "", 0, {}},
    {"LowercaseWordIsNoSlotWord", 1, "weaponsBtn", 0, {}},
    {"SingularWeaponIsNoSlotWord", 1, "WeaponBtn", 0, {}},
    // First play: every slot at once, whatever the button.
    {"FirstPlayNeverStored", std::nullopt, "ColorBtn", 0, everySelection},
    {"FirstPlayStoredZero", 0, "WeaponsNull", 2, everySelection},
    {"FirstPlayNoButton", 0, "", 0, everySelection},
    {"FlagOtherThanOneIsFirstPlay", 2, "EyesBtn", 0, everySelection},
};

class CharacterDataEquip : public CharacterDataTest, public ::testing::WithParamInterface<EquipCase> {};

TEST_P(CharacterDataEquip, ChangesOnlyTheChosenSlots) {
  const EquipCase& c = GetParam();
  // Leaves the preference untouched when the case has no value, since storing a 0 would be a
  // different case.
  if (c.checkEquip) prefs().setInt("ischeckEquip", *c.checkEquip);
  StoreItemElement::btnName(world) = c.button;
  ChangeItems::selections(world).selectWeaponNo = c.throwingWeapon;
  CharacterData data(authoredLook());
  ItemMap expected = data.items;
  // Lays the case's changes over the map as built. For WeaponsButtonWithThrowingWeapon, "Weapon3"
  // becomes "" and the other four entries stay as authored.
  for (const auto& [type, name] : c.changed) expected[type] = name;

  data.EquipItem(world);

  EXPECT_EQ(describe(data.items), describe(expected));
  // Equip must write both places: the map compared above and the fields that a save file keeps.
  expectFieldsFollowMap(data);
  expectBodyKept(data);
}

INSTANTIATE_TEST_SUITE_P(, CharacterDataEquip, ::testing::ValuesIn(equipCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(CharacterDataTest, EquipWithNoSlotWordStillRefreshesTheFieldsFromTheMap) {
  // Marks the first play as over; otherwise all selections would be equipped and would hide the
  // values put into the map below.
  prefs().setInt("ischeckEquip", 1);
  StoreItemElement::btnName(world) = "BackButton";
  CharacterData data(authoredLook());
  // Changes the map behind the fields' back, so the two disagree before the call. Equip selects no
  // slot for this button, yet it still copies the four equipment entries to their fields, the
  // empty headwear included.
  data.items[ItemType::Weapon] = "Weapon1";
  data.items[ItemType::Headwear] = "";
  data.items[ItemType::Color] = "Red";
  data.items[ItemType::Eyes] = "Eyes2";
  data.items[ItemType::Face] = "Face1";

  data.EquipItem(world);

  EXPECT_EQ(data.weapon, "Weapon1");
  EXPECT_EQ(data.headwear, "");
  EXPECT_EQ(data.color, "Red");
  EXPECT_EQ(data.eyes, "Eyes2");
  EXPECT_EQ(data.face, "Face5") << "the face field never follows the map";
}

struct UnequipCase {
  const char* name;
  ItemType type;
  const char* itemName;
};
void PrintTo(const UnequipCase& c, std::ostream* out) { *out << c.name; }

// Unequipping looks at the item's type and not at its name, so naming "Weapon1" takes off
// "Weapon3". For Belt, which the authored look lacks, an empty entry is added.
const UnequipCase unequipCases[] = {
    {"Weapon", ItemType::Weapon, "Weapon3"},
    {"Headwear", ItemType::Headwear, "Helmet2"},
    {"Color", ItemType::Color, "Green"},
    {"Eyes", ItemType::Eyes, "Eyes4"},
    // The face entry empties, but the saved face field stays.
    {"Face", ItemType::Face, "Face5"},
    {"BeltNeverWorn", ItemType::Belt, "Belt1"},
    // The slot empties whichever item of that type is named.
    {"OtherWeaponStillEmptiesTheSlot", ItemType::Weapon, "Weapon1"},
};

class CharacterDataUnequip : public CharacterDataTest, public ::testing::WithParamInterface<UnequipCase> {};

TEST_P(CharacterDataUnequip, EmptiesOnlyThatSlot) {
  const UnequipCase& c = GetParam();
  CharacterData data(authoredLook());
  ItemMap expected = data.items;
  // The index operator creates a missing entry, so in the belt case the expected map grows from
  // five to six entries, just as the record's own map must.
  expected[c.type] = "";
  const game::Item removed = item(c.type, c.itemName);

  data.UnequipItem(removed);

  EXPECT_EQ(describe(data.items), describe(expected));
  expectFieldsFollowMap(data);
  // Covers the Face case: the map entry is now empty while the face field still reads "Face5".
  expectBodyKept(data);
  // Holds in each case, since the slot now contains "" and no case names an empty item.
  EXPECT_FALSE(data.IsHoldingItem(removed));
}

INSTANTIATE_TEST_SUITE_P(, CharacterDataUnequip, ::testing::ValuesIn(unequipCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct HoldingCase {
  const char* name;
  ItemType type;
  const char* itemName;
  bool holding;
};
void PrintTo(const HoldingCase& c, std::ostream* out) { *out << c.name; }

// Names are compared whole and with case, so "Weapon", "Weapon33" and "weapon3" all miss
// "Weapon3". The empty belt name tells a missing slot from an empty one: a lookup that treated the
// missing slot as "" would wrongly match.
const HoldingCase holdingCases[] = {
    {"HeldWeapon", ItemType::Weapon, "Weapon3", true},
    {"HeldColor", ItemType::Color, "Green", true},
    {"HeldFace", ItemType::Face, "Face5", true},
    {"OtherWeapon", ItemType::Weapon, "Weapon1", false},
    {"NamePrefix", ItemType::Weapon, "Weapon", false},
    {"NameWithSuffix", ItemType::Weapon, "Weapon33", false},
    {"OtherCase", ItemType::Weapon, "weapon3", false},
    {"SameNameOtherSlot", ItemType::Headwear, "Weapon3", false},
    // A slot with no entry holds nothing, not even the empty name.
    {"BeltNeverAsked", ItemType::Belt, "", false},
    {"NamedBeltNeverAsked", ItemType::Belt, "Belt1", false},
};

class CharacterDataHolding : public CharacterDataTest, public ::testing::WithParamInterface<HoldingCase> {};

TEST_P(CharacterDataHolding, MatchesTheExactNameInThatSlot) {
  const HoldingCase& c = GetParam();
  // The record is const, so the question can be asked of one that must not change, unlike GetItem
  // on a missing slot.
  const CharacterData data(authoredLook());
  const ItemMap before = data.items;

  EXPECT_EQ(data.IsHoldingItem(item(c.type, c.itemName)), c.holding);
  EXPECT_EQ(describe(data.items), describe(before)) << "asking must not enter a slot";
}

INSTANTIATE_TEST_SUITE_P(, CharacterDataHolding, ::testing::ValuesIn(holdingCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The lookup is the name asked of the palette, and expected is the colour it must give back.
struct ColorCase {
  const char* name;
  const char* lookup;
  engine::Color expected;
};
void PrintTo(const ColorCase& c, std::ostream* out) { *out << c.name; }

constexpr engine::Color firstWhite{0.95f, 0.94f, 0.9f, 1};
// Shares the name "White" with the colour above but differs in every channel, so returning the
// later entry cannot pass unnoticed.
constexpr engine::Color secondWhite{0.5f, 0.5f, 0.5f, 0.5f};
constexpr engine::Color red{0.9f, 0.25f, 0.2f, 1};
// The fallback has alpha 1, so a part with an unknown colour name is drawn black and does not
// vanish.
constexpr engine::Color opaqueBlack{0, 0, 0, 1};

const ColorCase colorCases[] = {
    {"FirstOfTwoSameNames", "White", firstWhite},
    {"LaterEntry", "Red", red},
    {"OtherCase", "white", opaqueBlack},
    {"Missing", "Green", opaqueBlack},
    {"Empty", "", opaqueBlack},
    {"TrailingSpace", "Red ", opaqueBlack},
    {"Prefix", "Re", opaqueBlack},
};

class CharacterColorsLookup : public ::testing::TestWithParam<ColorCase> {};

TEST_P(CharacterColorsLookup, FindsTheFirstExactNameElseOpaqueBlack) {
  const ColorCase& c = GetParam();
  game::CharacterColors palette;
  // The order matters: the two whites stand on either side of red, so the first must win although
  // a later entry has the same name.
  palette.characterColors = {{"White", firstWhite}, {"Red", red}, {"White", secondWhite}};
  const engine::Color found = palette.GetColor(c.lookup);
  EXPECT_EQ(found, c.expected) << "got " << describe(found) << ", expected " << describe(c.expected);
}

INSTANTIATE_TEST_SUITE_P(, CharacterColorsLookup, ::testing::ValuesIn(colorCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(CharacterColors, EmptyPaletteGivesOpaqueBlack) {
  // With no entries at all, the lookup must still reach the fallback instead of reading a first
  // element that is not there.
  const game::CharacterColors palette;
  const engine::Color found = palette.GetColor("White");
  EXPECT_EQ(found, opaqueBlack) << "got " << describe(found);
}

}  // namespace
