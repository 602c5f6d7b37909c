#pragma once
// A hand weapon: a striking zone of its own in the front hand, armed by the
// animation through its wielder's weapon events. It knocks out an opponent
// whose head it reaches and throws that head upwards.

#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "game/effects/particle_asset.h"
#include "game/effects/sound.h"

namespace game {

class Character;

class Weapon : public engine::Component {
public:
  engine::AssetRef<Sound> hitSound;
  engine::AssetRef<ParticleAsset> particle;
  float knockoutStrength = 60;  // upward kick on the victim's head
  engine::Ref<engine::Collider> col;  // the zone; enabled only while armed
  engine::Ref<Character> Owner;

  void fields(engine::FieldVisitor& v) override {
    v("hitSound", hitSound)("particle", particle)("knockoutStrength", knockoutStrength);
  }

  // Into the wielder's front hand, disarmed.
  void Equip(Character& character);
  void Activate();
  void Deactivate();
  void Knockout(Character& character);

protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onTriggerEnter(engine::Collider& other) override;

private:
  void listenToOwner();
  void stopListening();
};

}  // namespace game
