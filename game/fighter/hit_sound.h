#pragma once
// A blow's sound, a little different each time within its Sound's spread.
// The draw comes from the world's chance for presentation, so a hit heard
// or not never moves what the computer decides.

#include "engine/assets/asset.h"
#include "engine/core/world.h"
#include "game/effects/sound.h"

namespace game {

void PlayHitSound(engine::World& world, const engine::AssetRef<Sound>& sound);

}  // namespace game
