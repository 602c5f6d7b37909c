#pragma once
// Idle copies of one effect, kept inactive so that frequent hits reuse them
// instead of making and destroying objects. Only grows.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

class ParticlePool {
public:
  ParticlePool(engine::World& world, const engine::GameObject& effectTemplate, int reserveSize);

  // An idle copy, activated; a new one when every copy is playing.
  engine::GameObject& Get();
  void Return(engine::GameObject& particle);
  void Add();

  size_t idleCount() const { return particles.size(); }

private:
  engine::World& world_;
  const engine::GameObject& template_;
  std::vector<engine::Ref<engine::GameObject>> particles;  // a stack; copies go with their scene
};

}  // namespace game
