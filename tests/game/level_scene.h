#pragma once
// The level scene of the real game for tests: the game manager on a data
// folder of its own, the loader, the arenas, physics and silent sound. Levels
// are loaded by the loader exactly as the menus ask for them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/register_types.h"
#include "game/core/arena_settings.h"
#include "game/core/headless_world.h"
#include "game/core/level.h"
#include "game/core/level_loader.h"
#include "game/fighter/character.h"
#include "game/register_types.h"
#include "tests/engine/temp_folder.h"

namespace testing_support {

class LevelScene : public ::testing::Test {
protected:
  static constexpr double Frame = 1.0 / 60.0;

  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
    open();
  }

  void TearDown() override { close(); }

  // A fresh run of the game on the same data folder.
  void open() {
    close();
    headless = std::make_unique<game::HeadlessWorld>(assets, data);
    world = &headless->world();
    world->loadScene("Fight");
    loader = game::LevelLoader::instance(*world);
    ASSERT_NE(loader, nullptr);
  }

  // The end of a run: the game manager writes the save.
  void close() {
    headless.reset();
    world = nullptr;
  }

  game::Level& level(const std::string& path) { return assets.load<game::Level>(path); }
  // A level made at run time, as versus set-up makes them.
  game::Level& madeLevel() {
    made.push_back(std::make_unique<game::Level>());
    return *made.back();
  }
  game::ArenaSettings& arena(const std::string& name) { return assets.load<game::ArenaSettings>("arenas/" + name + ".json"); }

  // Now, as a load with fade false does.
  void load(game::Level& what, const std::string& arenaName = "ruins") {
    loader->Load(what, arena(arenaName), false, 0);
  }

  std::vector<game::Character*> fighters() const { return world->findObjectsOfType<game::Character>(); }
  void run(double seconds) { world->runFrames(static_cast<int>(seconds / Frame + 0.5), Frame); }

  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
  TempFolder folder{"ragduel-level-"};
  std::filesystem::path data = folder.path();
  std::unique_ptr<game::HeadlessWorld> headless;
  engine::World* world = nullptr;
  game::LevelLoader* loader = nullptr;
  std::vector<std::unique_ptr<game::Level>> made;
};

}  // namespace testing_support
