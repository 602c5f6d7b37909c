#include "game/ui/particle_pool.h"

namespace game {

ParticlePool::ParticlePool(engine::World& world, const engine::GameObject& effectTemplate, int reserveSize)
    : world_(world), template_(effectTemplate) {
  for (int i = 0; i < reserveSize; ++i) Add();
}

void ParticlePool::Add() {
  engine::GameObject& copy = world_.instantiate(template_);
  copy.setActive(false);
  particles.emplace_back(&copy);
}

engine::GameObject& ParticlePool::Get() {
  // Copies destroyed with their scene are dropped from the stack.
  while (!particles.empty() && !particles.back()) particles.pop_back();
  if (particles.empty()) Add();
  engine::GameObject& particle = *particles.back();
  particles.pop_back();
  particle.setActive(true);
  return particle;
}

void ParticlePool::Return(engine::GameObject& particle) {
  particle.setActive(false);
  particles.emplace_back(&particle);
}

}  // namespace game
