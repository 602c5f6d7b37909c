/*
 * Opens the game for a player: finds the data folder, starts the log there, builds the world with
 * its storage and physics, starts the first scene or level and runs the window loop. It returns 1
 * when the folder or the loop fails and 2 when the start fails.
 */
#include "app/commands.h"
#include "engine/assets/asset_database.h"
#include "engine/log/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/app_storage.h"
#include "engine/platform/window_loop.h"
#include "engine/storage/data_dir.h"

namespace ragduel {

int play(const CommonOptions& options, const LevelShortcut& shortcut) {
  std::filesystem::path dataDir;
  try {
    dataDir = engine::resolveDataDir(options.dataDir, "RAGDUEL_DATA_DIR", "RagDuelStudio", "RagDuel");
  } catch (const std::exception& e) {
    engine::log::error(e.what());
    return 1;
  }
  engine::log::setFile(dataDir / "log.txt");
  engine::log::info("data folder ", dataDir.string());

  // Locals are destroyed in reverse order, so the physics goes before its world and the world
  // before its assets.
  engine::AssetDatabase assets(options.assetsDir);
  engine::World world(&assets);
  engine::AppStorage::open(world, dataDir);
  engine::PhysicsSystem physics(world);
  if (!startGame(world, shortcut)) return 2;
  const bool ran = engine::runWindowLoop(world, gameWindow());
  return ran ? 0 : 1;
}

}  // namespace ragduel
