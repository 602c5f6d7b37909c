// The real level scene, headless: the loader's load of a level with four
// dressed fighters and two walls, and a whole round of the first campaign
// level played by jabs, in game seconds per wall second.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/object_assets.h"
#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/register_types.h"
#include "game/core/arena_settings.h"
#include "game/core/headless_world.h"
#include "game/core/level.h"
#include "game/core/level_loader.h"
#include "game/core/level_start.h"
#include "game/core/match_controller.h"
#include "game/core/score_panel.h"
#include "game/fighter/character.h"
#include "game/register_types.h"
#include "tests/engine/temp_folder.h"

namespace {

constexpr double Frame = 1.0 / 60.0;

// The "Fight" scene on a data folder of its own, with no window and no sound device.
struct LevelScene {
  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
  testing_support::TempFolder folder;
  std::filesystem::path data = folder.path();
  std::unique_ptr<game::HeadlessWorld> headless;
  engine::World* world = nullptr;
  game::LevelLoader* loader = nullptr;

  explicit LevelScene(const std::string& name) : folder("ragduel-bench-" + name + "-") {
    engine::registerEngineTypes();
    game::registerTypes();
  }

  ~LevelScene() { close(); }

  bool open() {
    close();
    headless = std::make_unique<game::HeadlessWorld>(assets, data);
    world = &headless->world();
    world->loadScene("Fight");
    loader = game::LevelLoader::instance(*world);
    return loader != nullptr;
  }

  void close() {
    headless.reset();
    world = nullptr;
    loader = nullptr;
  }
};

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Asked between frames, a load's old level is destroyed at the end of the next
// frame, so that frame steps both levels at once; behind the fade, as the
// menus ask, the load runs inside a frame and the old level goes at its end.
enum class How { LoadOnly, LoadThenFrame, InFrame };

// Both players, two helmeted and armed computer fighters and two walls.
void BM_LevelLoad(benchmark::State& state) {
  const How how = static_cast<How>(state.range(0));
  LevelScene scene("load");
  if (!scene.open()) return state.SkipWithError("the Fight scene has no LevelLoader");
  auto& wall = scene.assets.load<engine::Template>("templates/arenas/wall.json");
  game::Level level;
  level.excludePlayer = false;
  level.enemyType = game::EnemyType::Human;
  level.walls = {{game::Side::Left, &wall}, {game::Side::Right, &wall}};
  level.enemyCharacters = {&scene.assets.load<game::CharacterSettings>("fighters/enemies/classic-14.json"),
                           &scene.assets.load<game::CharacterSettings>("fighters/enemies/classic-16.json")};
  auto& arena = scene.assets.load<game::ArenaSettings>("arenas/ruins.json");
  engine::World& world = *scene.world;

  // The first load pays for the assets read from disk; later ones clear a level first.
  scene.loader->Load(level, arena, false, 0);
  world.frame(Frame);
  const size_t fighters = world.findObjectsOfType<game::Character>().size();
  if (fighters != 4) return state.SkipWithError("the level did not place four fighters");

  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (how == How::InFrame) {
      scene.loader->Load(level, arena, true, 0);
      world.frame(Frame);
    } else {
      scene.loader->Load(level, arena, false, 0);
      if (how == How::LoadOnly) state.SetIterationTime(seconds(start));
      world.frame(Frame);  // the old level's destroys take effect here
    }
    if (how != How::LoadOnly) state.SetIterationTime(seconds(start));
  }
  state.counters["fighters"] = static_cast<double>(world.findObjectsOfType<game::Character>().size());
}
BENCHMARK(BM_LevelLoad)->ArgName("how")->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

// From the start of classic:1 behind its fade to the left panel's first point:
// the walk, the jab's knockout, the slow motion, the revive pause and the revive.
void BM_HeadlessRound(benchmark::State& state) {
  LevelScene scene("round");
  game::LevelChoice choice;
  if (!game::LevelChoice::parse("classic:1", choice)) return state.SkipWithError("classic:1 does not parse");
  constexpr int MaxFrames = 90 * 60;
  double gameSeconds = 0, scaledSeconds = 0;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!scene.open()) return state.SkipWithError("the Fight scene has no LevelLoader");
    engine::World& world = *scene.world;
    state.ResumeTiming();

    const std::string error = game::StartLevel(world, choice);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    // A finger held on the right half walks the player into jab range.
    engine::Input& input = engine::Input::of(world);
    input.setScreenSize(1280, 720);
    input.touchDown(0, {1000, 360});
    int frame = 0;
    bool scored = false;
    for (; frame < MaxFrames && !scored; ++frame) {
      world.frame(Frame);
      game::MatchController* match = game::MatchController::instance(world);
      scored = match && match->leftScorePanel && match->leftScorePanel->Score >= 1;
    }
    if (!scored) return state.SkipWithError("the left fighter did not score in 90 s of game time");

    state.PauseTiming();
    frames += frame;
    gameSeconds += frame * Frame;
    scaledSeconds += world.time().time();
    scene.close();
    state.ResumeTiming();
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["xRealTime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["round_s"] = gameSeconds / rounds;
  state.counters["scaled_s"] = scaledSeconds / rounds;
  state.counters["frames"] = frames / rounds;
}
// Real time, so the rate is game seconds per wall second.
BENCHMARK(BM_HeadlessRound)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
