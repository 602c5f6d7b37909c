#include <iostream>

#include "app/commands.h"
#include "engine/core/world.h"
#include "game/core/level_start.h"
#include "game/items/change_items.h"

namespace ragduel {

bool startLevelShortcut(engine::World& world, const LevelShortcut& shortcut) {
  game::LevelChoice choice;
  if (!game::LevelChoice::parse(shortcut.level, choice)) {
    std::cerr << "--level wants MODE:N with MODE classic, midboss or boss and N from 1, for example classic:3\n";
    return false;
  }
  if (shortcut.background >= 0) choice.background = shortcut.background;
  world.loadScene(LevelScene);
  if (world.sceneName() != LevelScene) {
    std::cerr << "cannot load scene \"" << LevelScene << "\"\n";
    return false;
  }
  game::ChangeItems::selections(world).selectWeaponNo = shortcut.throwing;
  if (const std::string problem = game::StartLevel(world, choice); !problem.empty()) {
    std::cerr << "cannot start " << shortcut.level << ": " << problem << '\n';
    return false;
  }
  return true;
}

}  // namespace ragduel
