// The equipment as authored: every catalogue item has its template in the
// factory of its kind, and each template is built the way its kind needs.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/object_assets.h"
#include "engine/physics/collider.h"
#include "engine/register_types.h"
#include "game/fighter/eye.h"
#include "game/fighter/helmet.h"
#include "game/fighter/weapon.h"
#include "game/items/item.h"
#include "game/items/item_factories.h"
#include "game/register_types.h"

namespace {

using game::ItemType;

// Indexes the roots of the authored headwear, weapon, eyes and face templates by item type and
// root name, then checks them against the item assets and the components each kind has to carry.
// SetUp refills the index for each test by calling collect once per factory, all four found on the
// root of one template. The tests walk that index and read the templates in place; no world is
// made and nothing is instantiated.
class EquipmentContent : public ::testing::Test {
protected:
  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
    const engine::GameObject& factories = assets.load<engine::Template>("templates/factories.json").root();
    collect<game::HeadwearFactory>(factories, ItemType::Headwear);
    collect<game::WeaponFactory>(factories, ItemType::Weapon);
    collect<game::EyesFactory>(factories, ItemType::Eyes);
    collect<game::FaceFactory>(factories, ItemType::Face);
  }

  // The assertions here return from this call only, so a missing factory does not stop the other
  // kinds from being indexed; after a fatal failure in SetUp googletest skips the test body.
  template <class Factory>
  void collect(const engine::GameObject& holder, ItemType type) {
    auto* factory = holder.getComponent<Factory>();
    ASSERT_NE(factory, nullptr);
    for (const auto& t : factory->templates) {
      ASSERT_TRUE(t);
      // The key is the root's name, not the asset path. Of two equal names emplace keeps the
      // first, and its false result fails the test.
      EXPECT_TRUE(templates[type].emplace(t->root().name(), &t->root()).second) << t->path() << " repeats a name";
    }
  }

  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
  std::map<ItemType, std::map<std::string, const engine::GameObject*>> templates;
};

TEST_F(EquipmentContent, EveryItemHasItsTemplateAndEveryTemplateItsItem) {
  std::map<ItemType, size_t> items;
  for (const std::string& path : assets.paths()) {
    if (!path.starts_with("items/")) continue;
    auto* item = dynamic_cast<const game::Item*>(&assets.loadAny(path));
    // An asset that is not an Item gives null in the cast and is passed over; colours are left out
    // because no factory is collected for them.
    if (!item || item->type == ItemType::Color) continue;
    ++items[item->type];
    EXPECT_TRUE(templates[item->type].count(item->itemName)) << path << ": no template is named " << item->itemName;
  }
  // Covers the other direction: with 5 items and 6 templates of a kind every item may find its
  // template, yet 6 differs from 5.
  for (const auto& [type, named] : templates) EXPECT_EQ(named.size(), items[type]) << engine::enumName(type);
}

TEST_F(EquipmentContent, HelmetsComeApartPieceByPiece) {
  for (const auto& [name, root] : templates[ItemType::Headwear]) {
    SCOPED_TRACE(name);
    const game::Helmet* helmet = root->getComponent<game::Helmet>();
    ASSERT_NE(helmet, nullptr);
    EXPECT_NE(root->getComponent<engine::FixedJoint>(), nullptr);
    const engine::Collider* zone = root->getComponent<engine::Collider>();
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->isTrigger());
    ASSERT_FALSE(helmet->parts.empty());
    ASSERT_TRUE(helmet->completeHelmetSpriteRenderer);
    // The third child of the whole picture is the finish hidden at the first blow, not a piece.
    const engine::GameObject* finish = helmet->completeHelmetSpriteRenderer->gameObject().child(2);
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->getComponent<game::HelmetPart>(), nullptr);
    for (const auto& part : helmet->parts) {
      ASSERT_TRUE(part);
      EXPECT_EQ(part->gameObject().parent(), &helmet->completeHelmetSpriteRenderer->gameObject());
    }
    EXPECT_TRUE(helmet->takeDamageSound);
  }
}

TEST_F(EquipmentContent, WeaponsStrikeWithATriggerAndEyesMoveTheirIrises) {
  for (const auto& [name, root] : templates[ItemType::Weapon]) {
    SCOPED_TRACE(name);
    const game::Weapon* weapon = root->getComponent<game::Weapon>();
    ASSERT_NE(weapon, nullptr);
    const engine::Collider* zone = root->getComponent<engine::Collider>();
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->isTrigger());
    EXPECT_TRUE(weapon->hitSound);
    EXPECT_TRUE(weapon->particle);
  }
  for (const auto& [name, root] : templates[ItemType::Eyes]) {
    SCOPED_TRACE(name);
    // The cast is there for the child search below; the root belongs to a shared template, so it
    // may only be read through this pointer.
    auto* eyes = const_cast<engine::GameObject*>(root);
    const auto found = eyes->getComponentsInChildren<game::Eye>(true);
    EXPECT_FALSE(found.empty());
    for (const game::Eye* eye : found) EXPECT_TRUE(eye->iris);
  }
}

}  // namespace
