// Drawing with the software renderer, every frame presented as on a screen:
// a busy synthetic frame, the arena's background alone and two fighters on
// the arena at a laptop and a phone size (and with the replay's recording),
// the recording alone, and the start-up work of rasterising every picture.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "bench/allocation_count.h"
#include "engine/draw/camera.h"
#include "engine/draw/draw_replay.h"
#include "engine/draw/draw_system.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/picture.h"
#include "engine/draw/render_device.h"
#include "engine/draw/sprite.h"
#include "engine/physics/physics_system.h"
#include "engine/register_types.h"
#include "game/register_types.h"
#include "tests/engine/temp_folder.h"

namespace {

void reportStats(benchmark::State& state, const engine::RenderDevice& device) {
  state.counters["batches"] = device.stats().batches;
  state.counters["triangles"] = device.stats().triangles;
  state.counters["copies"] = device.stats().copies;
}

// 500 sprites of five pictures spread over the screen, and two particle
// systems holding 200 particles each.
void BusyFrame(benchmark::State& state) {
  engine::registerEngineTypes();
  const testing_support::TempFolder folder{"ragduel-bench-draw-"};
  const std::filesystem::path& root = folder.path();
  const char* colours[] = {"#e0413a", "#2f7fe0", "#3fb659", "#f2c230", "#8c52d6"};
  for (int i = 0; i < 5; ++i) {
    std::ofstream(root / ("p" + std::to_string(i) + ".svg"))
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-40 -40 80 80"><circle r="34" fill=")" << colours[i]
        << R"(" stroke="#1d1b26" stroke-width="6"/></svg>)";
  }
  engine::AssetDatabase assets(root);
  engine::RenderDevice device({"bench", 1280, 720, true});
  engine::World world(&assets);
  engine::DrawSystem drawing(world, device);
  world.createObject("camera").addComponent<engine::Camera>();
  for (int i = 0; i < 500; ++i) {
    auto& object = world.createObject("sprite");
    object.transform().setLocalPosition({-8.5f + 17.0f * static_cast<float>(i % 25) / 24, -4.5f + 9.0f * (i / 25) / 19});
    auto& sprite = object.addComponent<engine::Sprite>();
    sprite.picture = &assets.load<engine::Picture>("p" + std::to_string(i % 5) + ".svg");
    sprite.sortingOrder = i % 7;
  }
  for (float x : {-4.0f, 4.0f}) {
    auto& object = world.createObject("effect");
    object.transform().setLocalPosition({x, 0});
    auto& particles = object.addComponent<engine::ParticleSystem>();
    particles.looping = true;
    particles.rate = 0;
    particles.bursts = {{0, 200}};
    particles.lifetimeMin = particles.lifetimeMax = 1000;  // all 200 stay alive while measured
    particles.maxParticles = 200;
  }
  world.runFrames(3, 1.0 / 60);
  for (auto _ : state) {
    world.frame(1.0 / 60);
    device.present();
  }
  reportStats(state, device);
}
BENCHMARK(BusyFrame)->Unit(benchmark::kMillisecond);

// The scene FighterCheck (two fighters standing on the first arena before its
// full-screen background) drawn and presented at width × height; with
// `fighters` false, the background alone; with `recording`, each frame's
// poses kept for a replay as in a fight. Only the drawing is measured.
void ArenaFrame(benchmark::State& state, bool fighters, bool recording = false) {
  engine::registerEngineTypes();
  game::registerTypes();
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  engine::AssetDatabase assets(RAGDUEL_ASSETS_DIR);
  engine::RenderDevice device({"bench", width, height, true});
  engine::World world(&assets);
  engine::PhysicsSystem physics(world);
  engine::DrawSystem drawing(world, device);
  world.loadScene("FighterCheck");
  if (!fighters) {
    for (const char* name : {"Floor", "Left", "Right"}) world.find(name)->setActive(false);
  }
  if (recording) engine::DrawReplay::of(world).startRecording();
  world.runFrames(60, 1.0 / 60);  // the fighters settle on their feet
  device.present();
  for (auto _ : state) {
    drawing.draw(world);
    device.present();
  }
  reportStats(state, device);
}
BENCHMARK_CAPTURE(ArenaFrame, TwoFighters, true)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ArenaFrame, TwoFightersRecording, true, true)->Args({1280, 720})->Unit(benchmark::kMillisecond);

// Recording one frame of FighterCheck's drawables for a replay, warm: its
// cost, the poses a frame holds, the ring's memory for 2.5 s at 60 frames a
// second, and the allocations a frame makes (none once warm).
void PoseRecordingWarm(benchmark::State& state) {
  engine::registerEngineTypes();
  game::registerTypes();
  engine::AssetDatabase assets(RAGDUEL_ASSETS_DIR);
  engine::World world(&assets);
  engine::PhysicsSystem physics(world);
  world.loadScene("FighterCheck");
  world.runFrames(60, 1.0 / 60);
  const std::vector<engine::Drawable*> drawn = world.findObjectsOfType<engine::Drawable>();
  engine::PoseRecording recording(2.5);
  double time = 0;
  for (int i = 0; i < 60 * 5; ++i) recording.record(time += 1.0 / 60, drawn);
  const std::size_t before = bench::allocationCount();
  std::size_t frames = 0;
  for (auto _ : state) {
    recording.record(time += 1.0 / 60, drawn);
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
  state.counters["poses_per_frame"] = static_cast<double>(recording.frameAt(time)->poses.size());
  state.counters["drawables"] = static_cast<double>(drawn.size());
  state.counters["ring_kB"] = static_cast<double>(recording.bytesHeld()) / 1024;
}
BENCHMARK(PoseRecordingWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ArenaFrame, BackgroundOnly, false)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMillisecond);

// Every picture of the game's content rasterised at the size a 720-pixel-high
// screen needs, as at start-up.
void RasteriseAllPictures(benchmark::State& state) {
  engine::registerEngineTypes();
  engine::AssetDatabase assets(RAGDUEL_ASSETS_DIR);
  std::vector<const engine::Picture*> pictures;
  for (const std::string& path : assets.paths()) {
    if (path.ends_with(".svg") || path.ends_with(".png")) pictures.push_back(&assets.load<engine::Picture>(path));
  }
  for (auto _ : state) {
    // A fresh cache each time; opening and closing the video system is not measured.
    state.PauseTiming();
    std::optional<engine::RenderDevice> device(std::in_place, engine::RenderDevice::Options{"bench", 1280, 720, true});
    state.ResumeTiming();
    device->prepare(pictures, 72);
    state.PauseTiming();
    state.counters["pictures"] = static_cast<double>(device->stats().rasterised);
    device.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(RasteriseAllPictures)->Unit(benchmark::kMillisecond);

}  // namespace
