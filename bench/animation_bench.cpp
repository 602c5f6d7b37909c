// Animation evaluation of two fighters in a frame: state machine, blending
// and posing every bone of the real fighter's controller; and the allocations
// of a frame that plays every move.

#include <benchmark/benchmark.h>

#include "bench/allocation_count.h"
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

// The same fighters put through every move by parameter ids, as the game sets
// them, once each state has been played: a frame's sets, transitions, clip
// events and poses allocate nothing. No physics, so a striking part a clip
// event switches on makes no collider; the rare allocation left (a few per
// million frames) is the world's queue of parts waiting for their first
// start, which only a world frame empties.
void FighterMovesAnimatedWarm(benchmark::State& state) {
  engine::registerEngineTypes();
  game::registerTypes();
  engine::AssetDatabase assets(RAGDUEL_ASSETS_DIR);
  engine::World world(&assets);
  const auto& fighter = assets.load<engine::Template>("templates/fighter.json");
  std::vector<engine::Animator*> animators;
  for (float x : {-2.0f, 2.0f}) {
    animators.push_back(world.instantiate(fighter.root(), {x, 0, 0}, 0).getComponent<engine::Animator>());
  }
  world.frame(0.02);
  using Kind = engine::ParameterKind;
  const engine::Animator& any = *animators.front();
  const auto horizontal = any.parameterId("HorizontalFloat", Kind::Float);
  const auto direction = any.parameterId("LastMoveDirectionFloat", Kind::Float);
  const auto punched = any.parameterId("HasPunchedBool", Kind::Bool);
  const auto split = any.parameterId("SplitBool", Kind::Bool);
  const auto headbutt = any.parameterId("HeadbuttTrigger", Kind::Trigger);
  const auto armbreaker = any.parameterId("ArmbreakerTrigger", Kind::Trigger);
  const auto revive = any.parameterId("ReviveTrigger", Kind::Trigger);
  // A second of each: walk in and punch (the second fighter faces left, so
  // it swings), back off, head-butt, arm-break, split, revive.
  auto frame = [&](int n) {
    const int second = n / 60 % 6;
    const bool first = n % 60 == 0;
    for (engine::Animator* a : animators) {
      const float facing = a == animators.front() ? 1.0f : -1.0f;
      a->setFloat(horizontal, second == 0 ? 1.0f : second == 1 ? -1.0f : 0.0f);
      a->setFloat(direction, second == 1 ? -facing : facing);
      a->setBool(punched, second == 0 && n % 60 > 20);
      a->setBool(split, second == 4);
      if (first && second == 2) a->setTrigger(headbutt);
      if (first && second == 3) a->setTrigger(armbreaker);
      if (first && second == 5) a->setTrigger(revive);
      a->advance(1.0f / 60);
    }
  };
  int n = 0;
  for (; n < 600; ++n) frame(n);  // warm: every state played
  std::size_t allocations = 0, frames = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocationCount();
    frame(n++);
    allocations += bench::allocationCount() - before;
    ++frames;
  }
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(FighterMovesAnimatedWarm)->Unit(benchmark::kMicrosecond);

}  // namespace
