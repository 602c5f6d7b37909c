#pragma once
// Equippable items sold by the store, identified by name.

#include <string>

#include "engine/assets/asset.h"
#include "game/types/game_types.h"

namespace game {

// Kinds of headwear; no stored field uses it, headwear goes by item name.
enum class Headwear { None = 0, Helmet = 1, HelmetX2 = 2 };

class Item : public engine::DataAsset {
public:
  // The template name in the factory of its type, or the palette name of a colour.
  std::string itemName;
  ItemType type = ItemType::Headwear;
  int cost = 0;

  void fields(engine::FieldVisitor& v) override { v("itemName", itemName)("type", type)("cost", cost); }
};

}  // namespace game
