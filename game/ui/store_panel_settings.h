#pragma once
// The items the store offers, in display order.

#include <vector>

#include "engine/assets/asset.h"
#include "game/items/item.h"

namespace game {

class StorePanelSettings : public engine::DataAsset {
public:
  std::vector<engine::AssetRef<Item>> items;

  void fields(engine::FieldVisitor& v) override { v("items", items); }
};

}  // namespace game
