#include "game/effects/particle_pool.h"

namespace game {

ParticlePool::ParticlePool(engine::World& world, const engine::GameObject& effectTemplate, int reserveSize)
    : world_(world), template_(effectTemplate) {
  particles.reserve(static_cast<size_t>(reserveSize));
  for (int i = 0; i < reserveSize; ++i) Add();
}

void ParticlePool::Add() {
  engine::GameObject& copy = world_.instantiate(template_);
  copy.setActive(false);
  particles.push_back({&copy, copy.getComponentsInChildren<engine::ParticleSystem>(true)});
}

ParticlePool::Copy ParticlePool::Get() {
  // Copies destroyed with their scene are dropped from the stack.
  while (!particles.empty() && !particles.back().object) particles.pop_back();
  if (particles.empty()) Add();
  Copy particle = std::move(particles.back());
  particles.pop_back();
  particle.object->setActive(true);
  return particle;
}

void ParticlePool::Return(Copy particle) {
  if (!particle.object) return;
  particle.object->setActive(false);
  particles.push_back(std::move(particle));
}

}  // namespace game
