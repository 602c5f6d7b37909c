#pragma once
// One arena: the object the loader instantiates and its display name. Its
// pictures (background, preview, selection button) join with the sprites.

#include <string>

#include "engine/assets/asset.h"
#include "engine/assets/object_assets.h"

namespace game {

class ArenaSettings : public engine::DataAsset {
public:
  std::string arenaName;
  engine::AssetRef<engine::Template> arenaTemplate;

  void fields(engine::FieldVisitor& v) override { v("arenaName", arenaName)("arenaTemplate", arenaTemplate); }
};

}  // namespace game
