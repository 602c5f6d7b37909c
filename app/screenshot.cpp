#include <iostream>

#include "app/commands.h"
#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/draw/draw_system.h"
#include "engine/draw/image.h"
#include "engine/draw/render_device.h"
#include "engine/storage/app_storage.h"

namespace ragduel {

int screenshot(const CommonOptions& options, const ScreenshotOptions& shot) {
  // A throwaway data folder: a screenshot never touches the player's files.
  const auto dataDir = std::filesystem::temp_directory_path() / "ragduel-screenshot";
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  try {
    engine::AppStorage storage(dataDir);
    engine::RenderDevice device({"Rag Duel", shot.width, shot.height, true});
    engine::AssetDatabase assets(options.assetsDir);
    engine::World world(&assets);
    engine::DrawSystem drawing(device);
    world.addSystem(drawing);
    world.loadScene(shot.scene);
    if (world.sceneName() != shot.scene) {
      std::cerr << "cannot load scene \"" << shot.scene << "\"\n";
      return 1;
    }
    world.runFrames(std::max(1, shot.frames), shot.dt);
    engine::writePng(device.capture(), shot.out);
    world.removeSystem(drawing);
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  std::filesystem::remove_all(dataDir);
  std::cout << "wrote " << shot.out.string() << '\n';
  return 0;
}

}  // namespace ragduel
