#pragma once
// One equip element of the store.

#include <string>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

class StoreItemElement : public engine::Component {
public:
  // Name of the interface object that was selected when an equip button was
  // last pressed; it carries the slot's word ("Weapons", "Color", "Helmet", "Eyes").
  struct Shared {
    std::string btnName;
  };
  static std::string& btnName(engine::World& world) { return world.service<Shared>().btnName; }
};

}  // namespace game
