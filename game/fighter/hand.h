#pragma once
// A hand: a striking zone the animation arms. Armed, it knocks out an
// opponent whose head it reaches, and is blocked by the opponent's hand or
// intact helmet. It stays fixed to its forearm however the arm swings.

#include "engine/core/component.h"
#include "game/effects/particle_asset.h"
#include "game/effects/sound.h"
#include "game/fighter/limb.h"

namespace game {

class Character;

class Hand : public Limb {
public:
  static constexpr float KnockoutStrength = 400;  // from the forearm's velocity to the blow on the head
  static constexpr float CooldownDuration = 0.5f;

  engine::AssetRef<Sound> punchSound;
  engine::AssetRef<ParticleAsset> particle;

  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::Rigidbody> lowerArmRb;
  engine::Ref<Character> owner;
  float cooldownTimer = 0;  // hits count only at 0 or below
  engine::Vec2 localPosition;  // in the forearm's frame

  void fields(engine::FieldVisitor& v) override { v("punchSound", punchSound)("particle", particle); }

  bool IsBlocked(engine::Collider& other);
  void Knockout(Character& character);
  void BlockOtherHand() { cooldownTimer = CooldownDuration; }

protected:
  void awake() override;
  void update() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
