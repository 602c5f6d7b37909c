#pragma once
// A start of the game as the app starts it: a headless world on a data folder
// of the test's own, the first scene loaded, the interface laid out for a
// screen of a given size and fed by fingers. Tests press what the player sees
// by its path from a top object ("Menus/MainMenu/SettingsButton").

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/log/log.h"
#include "engine/platform/app_storage.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/register_types.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_system.h"
#include "game/core/headless_world.h"
#include "game/core/match_controller.h"
#include "game/register_types.h"
#include "tests/engine/temp_folder.h"
#include "tests/game/scripted_ad_network.h"

namespace testing_support {

class GameStart : public ::testing::Test {
protected:
  static constexpr double Frame = 1.0 / 60.0;

  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
    engine::log::setStderr(false);  // what a start logs is read through LogCapture where it matters
  }
  void TearDown() override {
    stop();
    engine::log::setStderr(true);
  }

  // A start of the game on the data folder, on a screen of `pixels`.
  void start(engine::Vec2 pixels = {1280, 720}) {
    stop();
    screen = pixels;
    headless = std::make_unique<game::HeadlessWorld>(assets, data);
    world = &headless->world();
    engine::Device::use(*world, &device);
    const auto networks = useScriptedAdNetworks(*world, adsFill);
    primaryAds = networks.primary;
    secondaryAds = networks.secondary;
    engine::UiScreen::of(*world).pixels = screen;
    engine::Input::of(*world).setScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    ui = std::make_unique<engine::UiSystem>(*world);
    world->loadScene("Splash");
    world->frame(Frame);
  }
  virtual void stop() {
    ui.reset();
    headless.reset();
    world = nullptr;
    primaryAds = secondaryAds = nullptr;
  }
  void run(double seconds) { world->runFrames(static_cast<int>(seconds / Frame + 0.5), Frame); }

  // An object by its path from a top object of the scene.
  engine::GameObject* part(const std::string& path) const {
    const size_t slash = path.find('/');
    engine::GameObject* top = world->find(path.substr(0, slash));
    if (!top || slash == std::string::npos) return top;
    return top->find(path.substr(slash + 1));
  }
  bool shows(const std::string& path) const {
    engine::GameObject* object = part(path);
    return object && object->activeInHierarchy();
  }
  std::string label(const std::string& path) const {
    engine::GameObject* object = part(path);
    engine::Text* text = object ? object->getComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no label at " + path + ">";
  }
  int preference(const char* key) const { return engine::AppStorage::of(*world).preferences().getInt(key); }

  // Plays on until a side has won the match; false if none did in `limit` seconds.
  bool untilTheMatchEnds(double limit) {
    for (double t = 0; t < limit; t += 0.5) {
      run(0.5);
      game::MatchController* match = game::MatchController::instance(*world);
      if (match && match->matchHasEnded) return true;
    }
    return false;
  }

  // A finger down and up on the middle of what the player sees at `path`.
  void press(const std::string& path) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(shows(path)) << "not on the screen";
    auto* rect = part(path)->getComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const float scale = rect->canvas()->scaleFactor();
    const engine::Vec2 middle = rect->rect().center();
    const engine::Vec2 at{middle.x * scale, screen.y - middle.y * scale};
    ASSERT_TRUE(at.x > 0 && at.x < screen.x && at.y > 0 && at.y < screen.y) << "off the screen";
    engine::Input& input = engine::Input::of(*world);
    input.touchDown(0, at);
    world->frame(Frame);
    input.touchUp(0, at);
    world->frame(Frame);
  }

  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
  TempFolder folder{"ragduel-start-"};
  std::filesystem::path data = folder.path();
  engine::TestDevice device;
  engine::Vec2 screen{1280, 720};
  std::unique_ptr<game::HeadlessWorld> headless;
  std::unique_ptr<engine::UiSystem> ui;
  engine::World* world = nullptr;
  // The ad networks of a start: scripted, finding no ad unless the test says so.
  bool adsFill = false;
  ScriptedAdNetwork* primaryAds = nullptr;
  ScriptedAdNetwork* secondaryAds = nullptr;
};

}  // namespace testing_support
