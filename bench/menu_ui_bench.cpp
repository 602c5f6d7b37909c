// The game's own main menu, headless, as the player first meets it: the
// interface work of one frame (laid out for the touches, laid out again to
// draw) over every canvas of the scene, most of its screens switched off.

#include <benchmark/benchmark.h>

#include "engine/assets/asset_database.h"
#include "engine/platform/app_storage.h"
#include "engine/register_types.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_system.h"
#include "game/core/headless_world.h"
#include "game/register_types.h"
#include "game/session/preference_keys.h"
#include "tests/engine/temp_folder.h"

namespace {

void UiMainMenuLayout(benchmark::State& state) {
  engine::registerEngineTypes();
  game::registerTypes();
  engine::AssetDatabase assets(RAGDUEL_ASSETS_DIR);
  testing_support::TempFolder folder("ragduel-bench-menu-");
  game::HeadlessWorld headless(assets, folder.path());
  engine::World& world = headless.world();
  engine::AppStorage::of(world).preferences().setInt(game::PreferenceKeys::PolicyAccepted, 1);
  engine::UiSystem ui(world);
  world.loadScene("Splash");
  world.runFrames(150, 1.0 / 60);  // the splash, then the menus slid in
  if (world.sceneName() != "Menu2") {
    state.SkipWithError("the main menu did not open");
    return;
  }
  for (auto _ : state) {
    ui.layout();
    ui.layout();
  }
  state.counters["elements"] = static_cast<double>(ui.tree().nodes().size());
  state.counters["canvases"] = static_cast<double>(world.service<engine::UiCanvases>().live.size());
}
BENCHMARK(UiMainMenuLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
