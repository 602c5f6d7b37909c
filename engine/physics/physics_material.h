#pragma once
// Friction and bounce of colliders and bodies.

#include "engine/assets/asset.h"

namespace engine {

class PhysicsMaterial : public DataAsset {
public:
  float friction = 0.4f;
  float bounciness = 0;

  void fields(FieldVisitor& v) override { v("friction", friction)("bounciness", bounciness); }
};

}  // namespace engine
