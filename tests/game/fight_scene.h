#pragma once
// A fight scene for tests: the first arena's floor (top at y = −3), the push
// scheduler, physics, and fighters made from the real template.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/object_assets.h"
#include "engine/core/object_copy.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/register_types.h"
#include "game/fighter/body_force_controller.h"
#include "game/fighter/character.h"
#include "game/register_types.h"

namespace testing_support {

class FightScene : public ::testing::Test {
protected:
  static constexpr double Step = 0.02;
  static constexpr float FloorTop = -3;

  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
    auto& floor = world.createObject("floor");
    floor.transform().setLocalPosition({0, FloorTop - 0.5f});
    floor.addComponent<engine::BoxCollider>().setSize({14, 1});
    forces = &world.createObject("forces").addComponent<game::BodyForceController>();
  }

  // A fighter standing on the floor at x; a negative scale faces it left. With
  // `animation` it plays that state machine instead of its own.
  game::Character& spawn(float x, float scale = 1, engine::AnimatorController* animation = nullptr) {
    auto prototype =
        std::move(engine::copyTrees({&assets.load<engine::Template>("templates/fighter.json").root()}).front());
    prototype->transform().setLocalScale({scale, std::abs(scale), 1});
    if (animation) prototype->getComponent<engine::Animator>()->controller = animation;
    const float capsuleBottom = 1.4f * std::abs(scale);  // below the main body's origin
    return *world.instantiate(*prototype, {x, FloorTop + capsuleBottom, 0}, 0).getComponent<game::Character>();
  }

  static int steps(double seconds) { return static_cast<int>(std::lround(seconds / Step)); }
  void run(double seconds) { world.runFrames(steps(seconds), Step); }

  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
  engine::World world{&assets};
  engine::PhysicsSystem physics{world};
  game::BodyForceController* forces = nullptr;
};

}  // namespace testing_support
