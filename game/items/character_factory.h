#pragma once
// Builds a fighter from its equipment record: sized and mirrored for its
// side, coloured, told its team, side and difficulty. Left-side fighters draw
// in front of right-side ones.

#include "engine/assets/object_assets.h"
#include "engine/core/component.h"
#include "game/items/character_colors.h"
#include "game/items/character_data.h"

namespace game {

class Character;

class CharacterFactory : public engine::Component {
public:
  static constexpr float LeftScale = 1.15f;  // whatever the record's scale
  static constexpr int LeftSortingOffset = 100;  // one whole fighter over the other

  engine::AssetRef<engine::Template> characterTemplate;
  engine::AssetRef<CharacterColors> characterColors;

  void fields(engine::FieldVisitor& v) override {
    v("characterTemplate", characterTemplate)("characterColors", characterColors);
  }

  // Null when there is no template to build from.
  Character* Create(CharacterData& characterData);
  void SetCharacterColor(CharacterData& data, Character& character);
};

// Moves every picture under `object` by `offset` sorting orders.
void RaiseSortingOrders(engine::GameObject& object, int offset);

}  // namespace game
