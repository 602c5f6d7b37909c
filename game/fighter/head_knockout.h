#pragma once
// The head-butt zone: a trigger under the head that the head-butt clip arms.
// What a blow from it does to an opponent comes with the hits.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace game {

class HeadKnockout : public engine::Component {
public:
  static constexpr float MaxForce = 200;  // limit of the blow's velocity used for the impulse

  float knockoutStrength = 250;  // from the blow's velocity to the impulse
  engine::Ref<engine::Rigidbody> rb;  // whose velocity gives the blow's direction and size

  void fields(engine::FieldVisitor& v) override { v("knockoutStrength", knockoutStrength)("rb", rb); }
};

}  // namespace game
