// A frame of a fight as the player sees it: the first campaign level started
// as the play button does, its two fighters closing in, the match
// screen's interface above, drawn with the software renderer and presented,
// at a laptop and a phone size. Only the drawing is measured; the fight is
// paused where it stands.

#include <benchmark/benchmark.h>

#include "engine/draw/draw_system.h"
#include "engine/draw/render_device.h"
#include "engine/register_types.h"
#include "engine/ui/ui_system.h"
#include "game/core/headless_world.h"
#include "game/core/level_start.h"
#include "game/register_types.h"
#include "tests/engine/temp_folder.h"

namespace {

void FightFrame(benchmark::State& state) {
  engine::registerEngineTypes();
  game::registerTypes();
  engine::AssetDatabase assets(RAGDUEL_ASSETS_DIR);
  testing_support::TempFolder folder("ragduel-bench-fight-");
  engine::RenderDevice device({"bench", static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true});
  game::HeadlessWorld headless(assets, folder.path());
  engine::World& world = headless.world();
  engine::DrawSystem drawing(world, device);
  engine::UiSystem ui(world, device);
  world.loadScene("Fight");
  if (const std::string problem = game::StartLevel(world, {}); !problem.empty()) {
    state.SkipWithError(("cannot start the level: " + problem).c_str());
    return;
  }
  for (int i = 0; i < 150; ++i) {  // the fade, then the fighters closing in, before any knockout
    world.frame(1.0 / 60);
    device.present();
  }
  for (auto _ : state) {
    drawing.draw(world);
    ui.draw(world);
    device.present();
  }
  state.counters["copies"] = device.stats().copies;
  state.counters["triangles"] = device.stats().triangles;
}
BENCHMARK(FightFrame)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
