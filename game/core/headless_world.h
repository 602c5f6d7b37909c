#pragma once
// A world of the game with no window and no sound device, its storage in a
// folder of the caller's: what tests, benchmarks and simulated matches run
// on. Its physics goes before the world it steps. Durability::Unsynced only
// when the folder is thrown away afterwards.

#include <filesystem>
#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/app_storage.h"

namespace game {

class HeadlessWorld {
public:
  HeadlessWorld(engine::AssetDatabase& assets, const std::filesystem::path& dataFolder,
                engine::Durability durability = engine::Durability::Synced)
      : world_(std::make_unique<engine::World>(&assets)) {
    engine::Audio::useSilentOutput(*world_);
    engine::AppStorage::open(*world_, dataFolder, durability);
    physics_ = std::make_unique<engine::PhysicsSystem>(*world_);
  }

  engine::World& world() { return *world_; }

private:
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::PhysicsSystem> physics_;  // declared after: destroyed first
};

}  // namespace game
