#include "game/effects/register_effects.h"

#include "engine/core/type_registry.h"
#include "game/effects/particle_asset.h"
#include "game/effects/particle_spawner.h"
#include "game/effects/sound.h"
#include "game/effects/sound_player.h"

namespace game {

void registerEffectsTypes(engine::TypeRegistry& types) {
  types.dataAsset<Sound>("Sound");
  types.dataAsset<ParticleAsset>("ParticleAsset");
  types.component<SoundPlayer>("SoundPlayer");
  types.component<ParticleSpawner>("ParticleSpawner");
}

}  // namespace game
