#pragma once
// A shield somewhere under a fighter, inactive until the fighter raises its
// guard (a walk that starts backward). What it stops comes with the weapons.

#include "engine/core/component.h"

namespace game {

class Shield : public engine::Component {
public:
  float maxHealth = 100;  // shields cannot be destroyed; kept for authored data

  void fields(engine::FieldVisitor& v) override { v("maxHealth", maxHealth); }
};

}  // namespace game
