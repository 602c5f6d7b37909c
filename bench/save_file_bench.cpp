// The save file at its fullest: every campaign level won and 40 owned items.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/platform/app_storage.h"
#include "game/core/game_manager.h"
#include "game/register_types.h"
#include "tests/engine/temp_folder.h"

namespace {

struct FullSave {
  FullSave() : assets(RAGDUEL_ASSETS_DIR), world(&assets) {
    engine::AppStorage::open(world, dataDir);
    world.loadScene("Splash");
    manager = game::GameManager::Instance(world);
    auto& state = manager->GameData();
    auto& settings = *manager->settings;
    for (game::GameMode mode : {game::GameMode::Classic, game::GameMode::Midboss, game::GameMode::Boss}) {
      for (auto& level : settings.GetLevels(mode)) {
        manager->OnPlayerWon(game::LevelCompletionData(level.get(), 3));
      }
    }
    state.items.clear();
    for (const std::string& path : assets.paths()) {
      if (path.starts_with("items/") && path != "items/palette.json") {
        state.items.push_back(&assets.load<game::Item>(path));
      }
    }
  }

  testing_support::TempFolder folder{"ragduel-bench-save-"};
  std::filesystem::path dataDir = folder.path();
  engine::AssetDatabase assets;
  engine::World world;
  game::GameManager* manager = nullptr;
};

void SaveFullState(benchmark::State& state) {
  game::registerTypes();
  FullSave save;
  state.counters["levels"] = static_cast<double>(save.manager->GameData().GetLevelsCompleted());
  state.counters["items"] = static_cast<double>(save.manager->GameData().items.size());
  for (auto _ : state) save.manager->Save();
}
BENCHMARK(SaveFullState)->Unit(benchmark::kMicrosecond);

void LoadFullState(benchmark::State& state) {
  game::registerTypes();
  FullSave save;
  // The items were put straight into the state after the wins, so this save gets them into the
  // file before the timed loads.
  save.manager->Save();
  for (auto _ : state) save.manager->Load();
}
BENCHMARK(LoadFullState)->Unit(benchmark::kMicrosecond);

}  // namespace
