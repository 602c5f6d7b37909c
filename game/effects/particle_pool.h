#pragma once
// Idle copies of one effect, kept inactive so that frequent hits reuse them
// instead of making and destroying objects. Only grows.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/draw/particle_system.h"

namespace game {

class ParticlePool {
public:
  ParticlePool(engine::World& world, const engine::GameObject& effectTemplate, int reserveSize);

  struct Copy {
    engine::Ref<engine::GameObject> object;  // goes with its scene
    std::vector<engine::ParticleSystem*> systems;  // found once, so a hit looks nothing up
  };

  // An idle copy, activated; a new one when every copy is playing.
  Copy Get();
  void Return(Copy particle);
  void Add();

  size_t idleCount() const { return particles.size(); }

private:
  engine::World& world_;
  const engine::GameObject& template_;
  std::vector<Copy> particles;  // a stack
};

}  // namespace game
