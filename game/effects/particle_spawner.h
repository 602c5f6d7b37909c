#pragma once
// Plays pooled particle effects at a point for a while of real time, so hit
// sparks last as long in slow motion as at full speed.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/effects/particle_asset.h"
#include "game/effects/particle_pool.h"

namespace game {

class ParticleSpawner : public engine::Component {
public:
  static constexpr int PoolReserveSize = 2;

  struct ParticleEntry {
    ParticlePool::Copy particle;
    ParticlePool* pool = nullptr;
    float duration = 0;
    float startTime = 0;  // unscaled
  };

  std::vector<engine::AssetRef<ParticleAsset>> particleTemplates;
  std::map<std::string, std::unique_ptr<ParticlePool>, std::less<>> particlePools;
  std::vector<ParticleEntry> particleEntries;

  void fields(engine::FieldVisitor& v) override { v("particleTemplates", particleTemplates); }

  // Nothing for an asset the spawner does not serve.
  void Spawn(const ParticleAsset& asset, engine::Vec2 position, float duration);

  // The scene's spawner, looked up again once the cached one is gone (a scene change).
  static ParticleSpawner* find(engine::World& world);

protected:
  void awake() override;
  void update() override;
};

// Plays `asset` through the scene's spawner, when there are both.
void SpawnParticle(engine::World& world, const engine::AssetRef<ParticleAsset>& asset, engine::Vec2 position,
                   float duration = 1);

}  // namespace game
