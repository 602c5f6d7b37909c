#include "game/effects/particle_spawner.h"

#include "engine/core/world.h"
#include "engine/draw/particle_system.h"
#include "engine/log/log.h"

namespace game {

ParticleSpawner* ParticleSpawner::find(engine::World& world) { return world.findObjectOfTypeKept<ParticleSpawner>(); }

void SpawnParticle(engine::World& world, const engine::AssetRef<ParticleAsset>& asset, engine::Vec2 position,
                   float duration) {
  if (!asset) return;
  if (ParticleSpawner* spawner = ParticleSpawner::find(world)) spawner->Spawn(*asset, position, duration);
}

void ParticleSpawner::awake() {
  for (const auto& asset : particleTemplates) {
    if (!asset || !asset->effectTemplate) continue;
    const std::string name(asset->name());
    if (particlePools.count(name)) {
      // The pools made so far stay; the rest of the list is not served.
      engine::log::error("ParticleSpawner on \"", gameObject().name(), "\": two particle assets are named \"", name,
                         "\"");
      return;
    }
    particlePools.emplace(name, std::make_unique<ParticlePool>(world(), asset->effectTemplate->root(),
                                                               PoolReserveSize));
  }
}

void ParticleSpawner::Spawn(const ParticleAsset& asset, engine::Vec2 position, float duration) {
  auto it = particlePools.find(asset.name());
  if (it == particlePools.end()) return;
  ParticlePool::Copy particle = it->second->Get();
  particle.object->transform().setPosition({position.x, position.y, 0});
  for (engine::ParticleSystem* system : particle.systems) {
    system->clear();
    system->stop();
    system->play();
  }
  particleEntries.push_back(
      {std::move(particle), it->second.get(), duration, static_cast<float>(world().time().unscaledTime())});
}

void ParticleSpawner::update() {
  const float now = static_cast<float>(world().time().unscaledTime());
  for (size_t i = particleEntries.size(); i-- > 0;) {
    ParticleEntry& entry = particleEntries[i];
    if (now - entry.startTime <= entry.duration) continue;
    entry.pool->Return(std::move(entry.particle));
    particleEntries.erase(particleEntries.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace game
