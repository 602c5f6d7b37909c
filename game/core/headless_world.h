#pragma once
// A world of the game with no window, no sound device and a device that never
// vibrates, its storage in a folder of the caller's: what tests, benchmarks and
// simulated matches run on. Its physics goes before the world it steps.
// Durability::Unsynced only when the folder is thrown away afterwards.

#include <filesystem>
#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/app_storage.h"
#include "engine/platform/device.h"

namespace game {

class HeadlessWorld {
public:
  HeadlessWorld(engine::AssetDatabase& assets, const std::filesystem::path& dataFolder,
                engine::Durability durability = engine::Durability::Synced)
      : world_(std::make_unique<engine::World>(&assets)) {
    engine::Audio::useSilentOutput(*world_);
    engine::Device::use(*world_, &device_);
    engine::AppStorage::open(*world_, dataFolder, durability);
    physics_ = std::make_unique<engine::PhysicsSystem>(*world_);
  }

  engine::World& world() { return *world_; }

private:
  engine::HeadlessDevice device_;  // declared first: outlives the world that points to it
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::PhysicsSystem> physics_;  // declared after: destroyed first
};

}  // namespace game
