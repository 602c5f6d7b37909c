#include <iostream>

#include "app/commands.h"
#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/draw/draw_system.h"
#include "engine/draw/image.h"
#include "engine/draw/render_device.h"
#include "engine/physics/physics_system.h"
#include "engine/storage/app_storage.h"

namespace ragduel {

bool TimedMessage::parse(const std::string& text, TimedMessage& out) {
  const size_t first = text.find(':');
  const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  if (second == std::string::npos) return false;
  try {
    out.time = std::stod(text.substr(0, first));
  } catch (const std::exception&) {
    return false;
  }
  out.object = text.substr(first + 1, second - first - 1);
  out.operation = text.substr(second + 1);
  return !out.object.empty() && !out.operation.empty();
}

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
    engine::PhysicsSystem physics(world);
    engine::DrawSystem drawing(device);
    world.addSystem(drawing);
    world.loadScene(shot.scene);
    if (world.sceneName() != shot.scene) {
      std::cerr << "cannot load scene \"" << shot.scene << "\"\n";
      return 1;
    }
    std::vector<TimedMessage> pending = shot.messages;
    for (int i = 0; i < std::max(1, shot.frames); ++i) {
      world.frame(shot.dt);
      for (auto it = pending.begin(); it != pending.end();) {
        if (world.time().time() + 1e-9 < it->time) {
          ++it;
          continue;
        }
        if (engine::GameObject* target = world.find(it->object)) {
          world.sendMessage(*target, it->operation);
        } else {
          std::cerr << "no object \"" << it->object << "\" for " << it->operation << '\n';
        }
        it = pending.erase(it);
      }
    }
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
