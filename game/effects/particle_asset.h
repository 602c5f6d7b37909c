#pragma once
// A particle effect the spawner serves, named by its asset.

#include <string_view>

#include "engine/assets/asset.h"
#include "engine/assets/object_assets.h"

namespace game {

class ParticleAsset : public engine::DataAsset {
public:
  engine::AssetRef<engine::Template> effectTemplate;  // authored as "template"

  void fields(engine::FieldVisitor& v) override { v("template", effectTemplate); }

  // The key the spawner files it under: the file's name without folder or extension.
  std::string_view name() const;
};

}  // namespace game
