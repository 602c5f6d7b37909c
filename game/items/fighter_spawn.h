#pragma once
// Builds a dressed fighter where it stands, from a look written in the scene
// as an equipment record: for check scenes and the equipment sheet, where no
// arena builds them.

#include <string>

#include "engine/core/component.h"
#include "game/items/character_data.h"

namespace game {

class FighterSpawn : public engine::Component {
public:
  std::string fighterName = "Fighter";  // what the built fighter is called
  CharacterData look;

  void fields(engine::FieldVisitor& v) override { v("fighterName", fighterName)("look", look); }

protected:
  void start() override;
};

}  // namespace game
