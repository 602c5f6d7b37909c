#include "game/fighter/hit_sound.h"

#include "game/effects/sound_player.h"
#include "game/types/game_random.h"

namespace game {

void PlayHitSound(engine::World& world, const engine::AssetRef<Sound>& sound) {
  SoundVariation variation;
  if (sound && sound->spreads()) {
    GameRandom& random = GameRandom::of(world);
    variation = {random.flourishRange(-1, 1), random.flourishRange(-1, 1)};
  }
  PlaySound(world, sound, variation);
}

}  // namespace game
