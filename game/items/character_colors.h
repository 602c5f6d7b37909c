#pragma once
// The palette of named fighter colours.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"

namespace game {

struct CharacterColor {
  std::string name;
  engine::Color color;
  void fields(engine::FieldVisitor& v) { v("name", name)("color", color); }
};

class CharacterColors : public engine::DataAsset {
public:
  std::vector<CharacterColor> characterColors;

  void fields(engine::FieldVisitor& v) override { v("characterColors", characterColors); }

  // The first entry of that exact name; opaque black when there is none.
  engine::Color GetColor(std::string_view name) const;
};

}  // namespace game
