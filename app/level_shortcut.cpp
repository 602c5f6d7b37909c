#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>

#include "app/commands.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "game/core/level_start.h"
#include "game/ui/change_items.h"

namespace ragduel {

namespace {
constexpr const char* FirstScene = "Splash";
}

bool startLevelShortcut(engine::World& world, const LevelShortcut& shortcut) {
  game::LevelChoice choice;
  if (!game::LevelChoice::parse(shortcut.level, choice)) {
    std::cerr << "--level wants MODE:N with MODE classic, midboss or boss and N from 1, for example classic:3\n";
    return false;
  }
  // A negative number means not given and leaves the choice's own background in place.
  if (shortcut.background >= 0) choice.background = shortcut.background;
  world.loadScene(LevelScene);
  // The scene's name shows whether the load worked; without this check the level would be started
  // in whatever scene is there.
  if (world.sceneName() != LevelScene) {
    std::cerr << "cannot load scene \"" << LevelScene << "\"\n";
    return false;
  }
  game::ChangeItems::selections(world).selectWeaponNo = shortcut.throwing;
  // An empty string means success; otherwise it holds the reason, which is printed with the level
  // asked for.
  if (const std::string problem = game::StartLevel(world, choice); !problem.empty()) {
    std::cerr << "cannot start " << shortcut.level << ": " << problem << '\n';
    return false;
  }
  return true;
}

bool startGame(engine::World& world, const LevelShortcut& shortcut) {
  if (!shortcut.level.empty()) return startLevelShortcut(world, shortcut);
  world.loadScene(FirstScene);
  return true;
}

engine::WindowOptions gameWindow() {
  engine::WindowOptions window{"Rag Duel", 1280, 720, {}};
  // Passed as a factory because the interface needs a render device, which is handed in only when
  // the function is called.
  window.drawingAfterWorld.push_back(
      [](engine::World& w, engine::RenderDevice& device) { return std::make_unique<engine::UiSystem>(w, device); });
  return window;
}

void addLevelShortcutOptions(CLI::App& command, LevelShortcut& shortcut) {
  command.add_option("--level", shortcut.level, "Start straight into a campaign level: classic:3, midboss:N, boss:N");
  command.add_option("--background", shortcut.background, "With --level: the gameplay background, 0 to 5")
      ->check(CLI::Range(0, 5));
  command.add_option("--throwing", shortcut.throwing,
                     "With --level: the player's throwing weapon, 0 none, 1 shuriken, 2 knife")
      ->check(CLI::Range(0, 2));
}

}  // namespace ragduel
