#pragma once
// What the fight benchmarks stand on: the game's content and types, a world
// with physics, and the first arena's floor (top at y = -3).

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/physics/box2d_state.h"
#include "engine/physics/collider.h"
#include "engine/register_types.h"
#include "game/register_types.h"

namespace bench {

struct ArenaFloor {
  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
  engine::World world{&assets};
  engine::PhysicsSystem physics{world};

  ArenaFloor() {
    engine::registerEngineTypes();
    game::registerTypes();
    auto& floor = world.createObject("floor");
    floor.transform().setLocalPosition({0, -3.5f});
    floor.addComponent<engine::BoxCollider>().setSize({14, 1});
  }

  b2World& box2d() { return physics.state().b2world; }
};

}  // namespace bench
