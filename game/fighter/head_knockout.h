#pragma once
// The head-butt zone: a trigger under the head that the head-butt clip arms.
// It knocks out an opponent whose head is slower than the attacker's; an
// intact helmet takes the blow instead.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/effects/particle_asset.h"
#include "game/effects/sound.h"

namespace game {

class Character;

class HeadKnockout : public engine::Component {
public:
  static constexpr float MaxForce = 200;  // limit of the blow's velocity used for the push

  engine::AssetRef<Sound> hitSound;
  engine::AssetRef<ParticleAsset> particle;
  float knockoutStrength = 250;  // from the blow's velocity to the push on the head
  engine::Ref<engine::Rigidbody> rb;  // whose velocity gives the blow's direction and size
  engine::Ref<Character> owner;

  void fields(engine::FieldVisitor& v) override {
    v("hitSound", hitSound)("particle", particle)("knockoutStrength", knockoutStrength)("rb", rb);
  }

  void Knockout(Character& character);

protected:
  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
