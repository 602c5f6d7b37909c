// Two dressed fighters exchanging blows for a minute of game time, headless:
// physics, hits, helmets, shields, effects and animation, with the sound
// player on a silent output. Per fixed step, beside the time Box2D itself
// spends in that step; and the allocations of a hit's effects once warm.

#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/allocation_count.h"
#include "bench/arena_floor.h"
#include "engine/assets/object_assets.h"
#include "engine/audio/audio.h"
#include "game/effects/particle_spawner.h"
#include "game/control/ai/enemy_character_controller.h"
#include "game/fighter/character.h"
#include "game/fighter/hit_sound.h"
#include "game/items/character_dresser.h"
#include "game/items/character_factory.h"

namespace {

constexpr double Step = 0.02;

struct Duel : bench::ArenaFloor {
  game::Character* fighters[2] = {};
  int knockouts = 0;

  Duel() {
    engine::Audio::useSilentOutput(world);
    world.instantiate(assets.load<engine::Template>("templates/fight-services.json").root());
    world.instantiate(assets.load<engine::Template>("templates/factories.json").root());
    auto* factory = world.findObjectOfType<game::CharacterFactory>();
    for (int side = 0; side < 2; ++side) {
      game::CharacterData data;
      data.side = side == 0 ? game::Side::Left : game::Side::Right;
      data.scale = 1.15f;
      data.color = side == 0 ? "Blue" : "Red";
      data.headwear = side == 0 ? "Helmet2" : "Helmet5";
      data.weapon = side == 0 ? "Weapon4" : "";
      data.eyes = "Eyes1";
      data.face = "Face1";
      data.Load();
      game::Character* c = factory->Create(data);
      c->transform().setPosition({side == 0 ? -1.6f : 1.6f, -1.39f, 0});
      game::CharacterDresser::Dress(world, *c, data);
      fighters[side] = c;
    }
    game::Character::OnKnockedOut(world).subscribe(this, [this](game::Character&) { ++knockouts; });
    world.runFrames(50, Step);
  }

  // Each fighter in turn walks in (punching on the way), backs off behind
  // its shield, head-butts or stops to swing; the knocked out revive after a
  // second, as between rounds.
  void script(int step) {
    const double t = step * Step;
    reviveTheFallen(step);
    for (int side = 0; side < 2; ++side) {
      game::Character& c = *fighters[side];
      const double phase = std::fmod(t + side * 1.3, 4.0);
      const float forward = side == 0 ? 1.0f : -1.0f;
      if (phase < Step) c.Movement->Move(forward);
      else if (std::abs(phase - 1.0) < Step / 2) c.Movement->StopMoving();
      else if (std::abs(phase - 1.6) < Step / 2) c.Movement->Move(-forward);
      else if (std::abs(phase - 2.4) < Step / 2) c.Movement->StopMoving();
      else if (std::abs(phase - 3.0) < Step / 2) c.Movement->Headbutt();
    }
  }

  void reviveTheFallen(int step) {
    for (game::Character* c : fighters) {
      if (c->IsKnockedOut && !c->IsBeingRevived && std::fmod(step * Step, 1.0) < Step) c->Revive();
    }
  }

  // Each fighter steered by a computer controller of its own, as in a simulated match.
  void steerByComputer() {
    const auto& brain = assets.load<engine::Template>("templates/control/enemy-controller.json");
    for (int side = 0; side < 2; ++side) {
      fighters[side]->Team = side == 0 ? "Left" : "Right";
      engine::GameObject& made = world.instantiate(brain.root());
      made.getComponent<game::EnemyCharacterController>()->AddCharacterToController(*fighters[side]);
    }
  }

};

void DuelStep(benchmark::State& state) {
  Duel duel;
  int step = 0;
  double box2dMs = 0, collideMs = 0, solveMs = 0, broadphaseMs = 0, toiMs = 0, contacts = 0, touching = 0;
  for (auto _ : state) {
    duel.script(step++);
    duel.world.frame(Step);  // exactly one fixed step
    const b2Profile& profile = duel.box2d().GetProfile();
    box2dMs += profile.step;
    collideMs += profile.collide;
    solveMs += profile.solve - profile.broadphase;  // Box2D counts the broad phase inside the solve
    broadphaseMs += profile.broadphase;
    toiMs += profile.solveTOI;
    contacts += duel.box2d().GetContactCount();
    for (const b2Contact* c = duel.box2d().GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
  }
  auto perStep = [](double ms) { return benchmark::Counter(ms * 1e3, benchmark::Counter::kAvgIterations); };
  state.counters["contacts"] = contacts / step;
  state.counters["touching"] = touching / step;
  state.counters["bodies"] = duel.box2d().GetBodyCount();
  // Where Box2D's time goes, microseconds per step.
  state.counters["box2d_us"] = perStep(box2dMs);
  state.counters["collide_us"] = perStep(collideMs);
  state.counters["solve_us"] = perStep(solveMs);
  state.counters["broadphase_us"] = perStep(broadphaseMs);
  state.counters["toi_us"] = perStep(toiMs);
  state.counters["knockouts_per_minute"] = duel.knockouts * 60.0 / (step * Step);
}
// A minute of game time per run.
BENCHMARK(DuelStep)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// A hit's sparks and sound once the pools are warm: no allocation at all.
void HitEffectsWarm(benchmark::State& state) {
  Duel duel;
  auto& sparks = duel.assets.load<game::ParticleAsset>("particles/hit-sparks.json");
  auto& punch = duel.assets.load<game::Sound>("sounds/punch.json");
  game::ParticleSpawner& spawner = *game::ParticleSpawner::find(duel.world);
  std::size_t allocations = 0;
  // A hit every 0.4 s: up to three effects at once. Only the hit's own calls count.
  auto hit = [&] {
    const std::size_t before = bench::allocationCount();
    spawner.Spawn(sparks, {0, 0}, 1);
    game::PlayHitSound(duel.world, &punch);
    allocations += bench::allocationCount() - before;
    duel.world.frame(0.4);
  };
  // Warm: the pools and lists at their size, and the punch decoded at every
  // pitch of its spread (each is made once, on its first play).
  for (int i = 0; i < 200; ++i) hit();
  allocations = 0;
  size_t hits = 0;
  for (auto _ : state) {
    hit();
    ++hits;
  }
  state.counters["allocations_per_hit"] = static_cast<double>(allocations) / static_cast<double>(hits);
}
BENCHMARK(HitEffectsWarm)->Unit(benchmark::kMicrosecond);

// A frame of two fighters steered by the computer, once warm, and the heap
// allocations it makes: the machines' states, conditions and blackboards and
// the animators' parameters and transitions look no name up. Each entry into
// a state still makes the fresh copy it runs on.
void ComputerDuelWarm(benchmark::State& state) {
  Duel duel;
  duel.steerByComputer();
  int step = 0;
  for (; step < 500; ++step) {  // warm: every state entered, lists at their size
    duel.reviveTheFallen(step);
    duel.world.frame(Step);
  }
  std::size_t allocations = 0, frames = 0;
  for (auto _ : state) {
    duel.reviveTheFallen(step++);
    const std::size_t before = bench::allocationCount();
    duel.world.frame(Step);
    allocations += bench::allocationCount() - before;
    ++frames;
  }
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
// A minute of game time per run.
BENCHMARK(ComputerDuelWarm)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
