// The save file as the game reads it at start: "GameData.txt" in a data
// folder of its own, loaded by a game manager with the shipped settings
// (so saved identities resolve to real items), then written back when the
// manager goes.

#include <cstddef>
#include <cstdint>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/platform/app_storage.h"
#include "engine/register_types.h"
#include "game/core/game_manager.h"
#include "game/register_types.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

// Read once for the process: the types are registered before anything is loaded.
struct ShippedContent {
  ShippedContent() {
    engine::registerEngineTypes();
    game::registerTypes();
  }
  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ShippedContent shipped;
  engine::AssetDatabase& assets = shipped.assets;
  fuzz_support::freshFile(game::GameManager::Filename, data, size);
  engine::World world(&assets);
  engine::AppStorage::open(world, fuzz_support::folder());
  engine::GameObject& holder = world.createObject("GameManager");
  holder.setActive(false);
  auto& manager = holder.addComponent<game::GameManager>();
  manager.settings = &assets.load<game::GameSettings>("settings/game.json");
  holder.setActive(true);
  return 0;
}
