#include <iostream>

#include "app/commands.h"
#include "engine/assets/asset_database.h"
#include "game/control/ai/state_machine_check.h"
#include "game/ui/option_names_check.h"

namespace ragduel {

int checkAssets(const CommonOptions& options) {
  engine::AssetDatabase assets(options.assetsDir);
  auto errors = assets.checkAll();
  for (auto& error : game::checkStateMachines(assets)) errors.push_back(std::move(error));
  for (auto& error : game::checkOptionNames(assets)) errors.push_back(std::move(error));
  // Problems go to the error stream and the success line to standard output, so a script can
  // separate them.
  for (const auto& error : errors) std::cerr << error.message() << '\n';
  if (!errors.empty()) {
    std::cerr << errors.size() << " problem" << (errors.size() == 1 ? "" : "s") << " in "
              << options.assetsDir.string() << '\n';
    return 1;
  }
  std::cout << assets.paths().size() << " assets checked in " << options.assetsDir.string() << ", no problems\n";
  return 0;
}

}  // namespace ragduel
