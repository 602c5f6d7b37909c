#pragma once
// A shield somewhere under a fighter, raised while the fighter walks
// backward: it stops the opponent's hands, head-butts and weapons.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/effects/particle_asset.h"
#include "game/effects/sound.h"

namespace game {

class Character;

class Shield : public engine::Component {
public:
  engine::AssetRef<ParticleAsset> particleAsset;
  engine::AssetRef<Sound> blockSound;  // played with the flash, so a stopped blow is heard
  float maxHealth = 100;  // shields cannot be destroyed; kept for authored data
  engine::Event<> OnDestroyed;  // never raised, for the same reason
  engine::Ref<Character> character;

  void fields(engine::FieldVisitor& v) override { v("particleAsset", particleAsset)("blockSound", blockSound)("maxHealth", maxHealth); }

protected:
  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;

private:
  void flash();
};

}  // namespace game
