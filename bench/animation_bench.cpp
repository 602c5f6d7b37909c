// Animation evaluation of two fighters in a frame: state machine, blending
// and posing every bone of the real fighter's controller.

#include <benchmark/benchmark.h>

#include "engine/anim/animator.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/object_assets.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/register_types.h"
#include "game/register_types.h"

namespace {

void TwoFightersAnimated(benchmark::State& state) {
  engine::registerEngineTypes();
  game::registerTypes();
  engine::AssetDatabase assets(RAGDUEL_ASSETS_DIR);
  engine::World world(&assets);
  engine::PhysicsSystem physics(world);  // the bodies exist; only the animation is measured
  const auto& fighter = assets.load<engine::Template>("templates/fighter.json");
  std::vector<engine::Animator*> animators;
  for (float x : {-2.0f, 2.0f}) {
    animators.push_back(world.instantiate(fighter.root(), {x, 0, 0}, 0).getComponent<engine::Animator>());
  }
  world.frame(0.02);
  // Walking forward blends in and keeps the clip events firing.
  for (auto* a : animators) a->setFloat("HorizontalFloat", 1);
  for (auto _ : state) {
    for (auto* a : animators) a->advance(1.0f / 60);
  }
}
BENCHMARK(TwoFightersAnimated)->Unit(benchmark::kMicrosecond);

}  // namespace
