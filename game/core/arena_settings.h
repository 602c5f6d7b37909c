#pragma once
// One arena: the object the loader instantiates, the scenery drawn behind
// it, and its pictures in the menus.

#include <string>

#include "engine/assets/asset.h"
#include "engine/assets/object_assets.h"
#include "engine/draw/picture.h"

namespace game {

class ArenaSettings : public engine::DataAsset {
public:
  std::string arenaName;
  engine::AssetRef<engine::Template> arenaTemplate;
  engine::AssetRef<engine::Picture> background;
  engine::AssetRef<engine::Picture> preview;
  engine::AssetRef<engine::Picture> selectionButton;

  void fields(engine::FieldVisitor& v) override {
    v("arenaName", arenaName)("arenaTemplate", arenaTemplate)("background", background)("preview", preview)(
        "selectionButton", selectionButton);
  }
};

}  // namespace game
