#pragma once
// The store's option selector. Its selections are shared by both sides and
// read when a fighter equips the current choice.

#include <string>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

class ChangeItems : public engine::Component {
public:
  struct Selections {
    std::string clrValue;     // last chosen colour
    std::string weaponValue;  // last chosen hand weapon, empty for none
    std::string headwearValue;
    std::string eyesValue;    // last chosen eyes, empty for none
    std::string helmetValue;  // last chosen headwear, empty for none
    int selectWeaponNo = 0;   // chosen throwing weapon, 0 for none
  };
  static Selections& selections(engine::World& world) { return world.service<Selections>(); }
};

}  // namespace game
