// The authored content: the three campaigns, the fighters' equipment, the
// palette and the item catalogue of the store.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/register_types.h"
#include "game/core/game_settings.h"
#include "game/items/character_colors.h"
#include "game/items/item.h"
#include "game/register_types.h"

using game::CharacterSettings;
using game::GameMode;
using game::Item;
using game::ItemType;

namespace {

// Checks the authored data against the rules the game's content has to keep, using the real asset
// folder. Before each test the settings, the palette and every item under items/ are loaded, and
// the tests then only read them. Derived fixtures repeat the same checks for each campaign or item
// type, taking the expected figures from the tables beside them. Names tie the data together: a
// fighter's slot, a catalogue item and a palette entry match only when their text is equal.
class DataModelContent : public ::testing::Test {
protected:
  void SetUp() override {
    engine::registerEngineTypes();  // the levels' walls are templates of engine parts
    game::registerTypes();
    db = std::make_unique<engine::AssetDatabase>(RAGDUEL_ASSETS_DIR);
    try {
      // The raw pointers refer to objects obtained from the database, which is why db is kept as a
      // member for the whole test.
      settings = &db->load<game::GameSettings>("settings/game.json");
      palette = &db->load<game::CharacterColors>("items/palette.json");
      for (const std::string& path : db->paths()) {
        if (!path.starts_with("items/")) continue;
        // The folder also holds assets that are not items, such as the palette. The cast gives
        // null for those and they are skipped.
        if (auto* item = dynamic_cast<const Item*>(&db->loadAny(path))) catalogue.push_back(item);
      }
    } catch (const engine::AssetLoadError& e) {
      // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
      // the null pointers.
      FAIL() << e.what();
    }
  }

  std::vector<const Item*> itemsOf(ItemType type) const {
    std::vector<const Item*> found;
    for (const Item* item : catalogue) {
      if (item->type == type) found.push_back(item);
    }
    return found;
  }

  // The comparison is exact, so a difference in case or a stray space counts as missing.
  bool inPalette(const std::string& name) const {
    return std::ranges::any_of(palette->characterColors, [&](const auto& entry) { return entry.name == name; });
  }

  std::unique_ptr<engine::AssetDatabase> db;
  game::GameSettings* settings = nullptr;
  const game::CharacterColors* palette = nullptr;
  std::vector<const Item*> catalogue;
};

struct CampaignCase {
  const char* name;
  GameMode mode;
  std::size_t levels;
};
// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// raw bytes.
void PrintTo(const CampaignCase& c, std::ostream* out) { *out << c.name; }

// The level counts are exact, so adding or removing a level in a campaign means changing its row
// here.
const CampaignCase campaigns[] = {
    {"Classic", GameMode::Classic, 24},
    {"Midboss", GameMode::Midboss, 16},
    {"Boss", GameMode::Boss, 16},
};

class DataModelContentCampaign : public DataModelContent, public ::testing::WithParamInterface<CampaignCase> {};

TEST_P(DataModelContentCampaign, ListsDistinctLevelsOfItsModeEachWithEnemies) {
  const CampaignCase& c = GetParam();
  const auto& levels = settings->GetLevels(c.mode);
  EXPECT_EQ(levels.size(), c.levels);
  // Levels are told apart by address, so two entries leading to the same loaded level count as one
  // listed twice.
  std::set<const game::Level*> seen;
  for (const auto& level : levels) {
    // Fatal, because the lines after it read through the pointer.
    ASSERT_TRUE(level) << "a level of the list is missing";
    SCOPED_TRACE(level->path());
    EXPECT_TRUE(seen.insert(level.get()).second) << "listed twice";
    EXPECT_EQ(level->gameMode, c.mode);
    EXPECT_FALSE(level->enemyCharacters.empty());
    for (const auto& enemy : level->enemyCharacters) EXPECT_TRUE(enemy) << "an enemy is missing";
  }
}

// Along a list the enemies are tuned by how often they win (docs/balance.md):
// a roped or two-enemy level carries its own difficulty, so levels need not
// climb one by one, but a list ends harder and bigger than it starts.
TEST_P(DataModelContentCampaign, EnemiesEndHarderAndBigger) {
  const auto& levels = settings->GetLevels(GetParam().mode);
  ASSERT_GE(levels.size(), 2u);
  for (const auto& level : levels) {
    ASSERT_TRUE(level);
    ASSERT_FALSE(level->enemyCharacters.empty()) << level->path();
    for (const auto& enemy : level->enemyCharacters) ASSERT_TRUE(enemy) << level->path();
  }

  const game::Level& first = *levels.front();
  const game::Level& last = *levels.back();
  for (const auto& late : last.enemyCharacters) {
    for (const auto& early : first.enemyCharacters) {
      EXPECT_GT(late->difficulty, early->difficulty) << late->path() << " against " << early->path();
      EXPECT_GE(late->scale, early->scale) << late->path() << " against " << early->path();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, DataModelContentCampaign, ::testing::ValuesIn(campaigns),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(DataModelContent, FightersWearOnlyCatalogueItems) {
  std::vector<const CharacterSettings*> fighters;
  // Both defaults must exist before their pointers join the list, since the loop below reads every
  // fighter without a null check.
  ASSERT_TRUE(settings->defaultPlayer1CharacterSettings);
  ASSERT_TRUE(settings->defaultPlayer2CharacterSettings);
  fighters.push_back(settings->defaultPlayer1CharacterSettings.get());
  fighters.push_back(settings->defaultPlayer2CharacterSettings.get());
  for (const CampaignCase& c : campaigns) {
    for (const auto& level : settings->GetLevels(c.mode)) {
      if (!level) continue;  // reported by the campaign tests
      for (const auto& enemy : level->enemyCharacters) {
        if (enemy) fighters.push_back(enemy.get());
      }
    }
  }

  for (const CharacterSettings* fighter : fighters) {
    SCOPED_TRACE(fighter->path());
    const std::pair<ItemType, const std::string*> slots[] = {{ItemType::Color, &fighter->color},
                                                             {ItemType::Headwear, &fighter->headwear},
                                                             {ItemType::Weapon, &fighter->weapon},
                                                             {ItemType::Eyes, &fighter->eyes},
                                                             {ItemType::Face, &fighter->face}};
    for (const auto& [type, name] : slots) {
      if (name->empty()) continue;  // wears nothing there
      const auto sameName = [&](const Item* item) { return item->itemName == *name; };
      // Only items of the slot's own type are searched, so a weapon slot naming an eyes item fails
      // even though that item exists.
      const auto ofType = itemsOf(type);
      EXPECT_TRUE(std::ranges::any_of(ofType, sameName))
          << "no " << engine::enumName(type) << " item is named '" << *name << "'";
      // A colour has to be known twice: as an item in the catalogue and as an entry in the
      // palette.
      if (type == ItemType::Color) {
        EXPECT_TRUE(inPalette(*name)) << "'" << *name << "' is not in the palette";
      }
    }
  }
}

TEST_F(DataModelContent, PaletteHasWhiteAndEveryColourOnceEach) {
  EXPECT_TRUE(inPalette("White"));
  // A second entry of a name could never be found.
  std::set<std::string> names;
  for (const auto& entry : palette->characterColors) {
    EXPECT_TRUE(names.insert(entry.name).second) << "'" << entry.name << "' is in the palette twice";
  }
  // This runs one way only: every colour item needs a palette entry, but the palette may hold
  // colours that no item offers.
  for (const Item* colour : itemsOf(ItemType::Color)) {
    EXPECT_TRUE(inPalette(colour->itemName)) << colour->path() << ": '" << colour->itemName << "' is not in the palette";
  }
}

TEST_F(DataModelContent, ItemNamesAreUniqueAndNotEmpty) {
  std::map<std::string, std::string> pathByName;
  for (const Item* item : catalogue) {
    EXPECT_FALSE(item->itemName.empty()) << item->path();
    // When the name is taken, emplace adds nothing and returns the earlier entry, so the message
    // can give both paths. One map serves all types, so a face and a weapon may not share a name
    // either.
    const auto [it, added] = pathByName.emplace(item->itemName, item->path());
    EXPECT_TRUE(added) << "'" << item->itemName << "' names both " << it->second << " and " << item->path();
  }
}

TEST_F(DataModelContent, StartItemsAreCatalogueItems) {
  EXPECT_FALSE(settings->startItems.empty());
  for (const auto& start : settings->startItems) {
    ASSERT_TRUE(start) << "a start item is missing";
    // Compares addresses, not names: an item from another folder fails even if its name matches
    // one in the catalogue.
    EXPECT_NE(std::ranges::find(catalogue, start.get()), catalogue.end()) << start->path() << " is not under items/";
  }
}

struct ItemTypeCase {
  const char* name;
  ItemType type;
  std::size_t minimum;
};
void PrintTo(const ItemTypeCase& c, std::ostream* out) { *out << c.name; }

// These are lower limits, so new items can be added without touching the table.
const ItemTypeCase itemTypes[] = {
    {"Color", ItemType::Color, 9},       {"Eyes", ItemType::Eyes, 6},     {"Face", ItemType::Face, 4},
    {"Headwear", ItemType::Headwear, 4}, {"Weapon", ItemType::Weapon, 4},
};

class DataModelContentItems : public DataModelContent, public ::testing::WithParamInterface<ItemTypeCase> {};

TEST_P(DataModelContentItems, StoreHasEnoughOptions) {
  EXPECT_GE(itemsOf(GetParam().type).size(), GetParam().minimum);
}

INSTANTIATE_TEST_SUITE_P(, DataModelContentItems, ::testing::ValuesIn(itemTypes),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Colours go by palette name; every other type by a numbered option.
const ItemTypeCase numberedTypes[] = {
    {"Eyes", ItemType::Eyes, 0},
    {"Face", ItemType::Face, 0},
    {"Headwear", ItemType::Headwear, 0},
    {"Weapon", ItemType::Weapon, 0},
};

class DataModelContentOptions : public DataModelContent, public ::testing::WithParamInterface<ItemTypeCase> {};

// Collects the options of one type, sorts them by the digit in their name, then checks that the
// digits run 1, 2, 3 without gaps and that cost never falls. An empty list would pass here; the
// minimum counts above catch that.
TEST_P(DataModelContentOptions, NumberedOneToNInPriceOrder) {
  struct Option {
    int number;
    const Item* item;
  };
  std::vector<Option> options;
  for (const Item* item : itemsOf(GetParam().type)) {
    const std::string& name = item->itemName;
    // The length test comes first, so reading the second last character stays inside the name.
    // Eyes3 is accepted; Eyes0, Eyes12 and a bare 3 are not.
    const std::size_t n = name.size();
    // One trailing digit: an option number past 9 could not be read from the name.
    const bool numbered = n >= 2 && name[n - 1] >= '1' && name[n - 1] <= '9' &&
                          !(name[n - 2] >= '0' && name[n - 2] <= '9');
    EXPECT_TRUE(numbered) << item->path() << ": '" << name << "' does not end in one digit 1-9";
    // Subtracting '0' turns the digit into its value, so '7' gives 7. A badly named item is
    // already reported and stays out of the order check.
    if (numbered) options.push_back({name[n - 1] - '0', item});
  }
  std::ranges::sort(options, {}, &Option::number);

  for (std::size_t i = 0; i < options.size(); ++i) {
    // Both gaps and repeats show up here: 1, 2, 4 and 1, 2, 2 each fail at index 2, where 3 is
    // expected.
    EXPECT_EQ(options[i].number, static_cast<int>(i + 1)) << options[i].item->path() << " is not option " << i + 1;
    // The first option has nothing before it to compare with. Equal costs pass, so 100, 100, 250
    // is in order.
    if (i > 0) {
      EXPECT_GE(options[i].item->cost, options[i - 1].item->cost)
          << options[i].item->path() << " is cheaper than " << options[i - 1].item->path();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, DataModelContentOptions, ::testing::ValuesIn(numberedTypes),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
