#pragma once
// The store's option selector. Its selections are shared by both sides and
// read when a fighter equips the current choice.

#include <string>

#include "engine/core/component.h"

namespace game {

class ChangeItems : public engine::Component {
public:
  static inline std::string clrValue;     // last chosen colour
  static inline std::string weaponValue;  // last chosen hand weapon, empty for none
  static inline std::string headwearValue;
  static inline std::string eyesValue;    // last chosen eyes, empty for none
  static inline std::string helmetValue;  // last chosen headwear, empty for none
  static inline int selectWeaponNo = 0;   // chosen throwing weapon, 0 for none
};

}  // namespace game
