// The app's first scene as a player meets it, driven by fingers on its
// buttons: the privacy consent on the first start, the splash once accepted
// (and on every later start), the menus a second of game time after it; the
// consent's way out and its link, and the canvas's outside pages.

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
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_manager.h"
#include "game/core/headless_world.h"
#include "game/register_types.h"
#include "game/ui/priviacy_poicy_panel.h"

namespace {

constexpr double Frame = 1.0 / 60.0;

class FirstScene : public ::testing::Test {
protected:
  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
    data = std::filesystem::temp_directory_path() /
           ("ragduel-first-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
  }

  void TearDown() override {
    stop();
    std::filesystem::remove_all(data);
  }

  // A start of the game on the data folder, on a screen of `screen` pixels.
  void start(engine::Vec2 screen = {1280, 720}) {
    stop();
    headless = std::make_unique<game::HeadlessWorld>(assets, data);
    world = &headless->world();
    engine::Device::use(*world, &device);
    engine::UiScreen::of(*world).pixels = screen;
    ui = std::make_unique<engine::UiSystem>(*world);
    world->loadScene("Splash");
    world->frame(Frame);
  }

  void stop() {
    ui.reset();
    headless.reset();
    world = nullptr;
  }

  engine::GameObject* screenPart(const std::string& path) const {
    engine::GameObject* screen = world->find("FirstScreen");
    return screen ? screen->find(path) : nullptr;
  }
  bool shows(const std::string& path) const {
    engine::GameObject* part = screenPart(path);
    return part && part->activeInHierarchy();
  }
  int preference(const char* key) const { return engine::AppStorage::of(*world).preferences().getInt(key); }

  // A finger down and up on the middle of a button of the consent panel.
  void press(const std::string& button) {
    engine::GameObject* object = screenPart("ConsentPanel/Box/" + button);
    ASSERT_NE(object, nullptr) << button;
    auto* rect = object->getComponent<engine::RectTransform>();
    const float scale = rect->canvas()->scaleFactor();
    const engine::Vec2 screen = engine::UiScreen::of(*world).pixels;
    const engine::Vec2 middle = rect->rect().center();
    const engine::Vec2 at{middle.x * scale, screen.y - middle.y * scale};
    ASSERT_TRUE(at.x > 0 && at.x < screen.x && at.y > 0 && at.y < screen.y) << button << " is off the screen";
    engine::Input& input = engine::Input::of(*world);
    input.touchDown(0, at);
    world->frame(Frame);
    input.touchUp(0, at);
    world->frame(Frame);
  }

  void run(double seconds) { world->runFrames(static_cast<int>(seconds / Frame + 0.5), Frame); }

  const game::GameSettings& settings() { return *game::GameManager::Instance(*world)->settings; }

  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
  std::filesystem::path data;
  engine::TestDevice device;
  std::unique_ptr<game::HeadlessWorld> headless;
  std::unique_ptr<engine::UiSystem> ui;
  engine::World* world = nullptr;
};

class FirstStart : public FirstScene, public ::testing::WithParamInterface<engine::Vec2> {};

TEST_P(FirstStart, ShowsTheConsentAndAcceptingItShowsTheSplashThenTheMenus) {
  start(GetParam());
  EXPECT_TRUE(shows("ConsentPanel"));
  EXPECT_FALSE(shows("SplashPanel"));
  game::GameManager* manager = game::GameManager::Instance(*world);
  ASSERT_NE(manager, nullptr);

  run(3);  // the consent waits for the player
  EXPECT_EQ(world->sceneName(), "Splash");
  press("Accept");
  EXPECT_EQ(preference("PolicyPanel"), 1);
  EXPECT_EQ(preference("isSplashScreen"), 1);
  EXPECT_FALSE(shows("ConsentPanel"));
  EXPECT_TRUE(shows("SplashPanel"));

  run(0.9);
  EXPECT_EQ(world->sceneName(), "Splash");
  run(0.2);
  EXPECT_EQ(world->sceneName(), "Menu2");
  EXPECT_EQ(game::GameManager::Instance(*world), manager) << "the menus have the first scene's game manager";
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstStart, ::testing::Values(engine::Vec2{1280, 720}, engine::Vec2{2340, 1080}));

TEST_F(FirstScene, OnceAcceptedALaterStartGoesStraightToTheSplash) {
  start();
  press("Accept");
  start();
  EXPECT_FALSE(shows("ConsentPanel"));
  EXPECT_TRUE(shows("SplashPanel"));
  run(1.1);
  EXPECT_EQ(world->sceneName(), "Menu2");
}

TEST_F(FirstScene, TheWayOutAndThePolicyLinkLeaveTheConsentOpen) {
  struct Case {
    const char* button;
    int quits;
    bool opensPolicy;
  };
  for (const Case& c : {Case{"Exit", 1, false}, Case{"PrivacyPolicy", 0, true}}) {
    device = {};
    start();
    press(c.button);
    EXPECT_EQ(device.quits, c.quits) << c.button;
    EXPECT_EQ(device.lastAddress, c.opensPolicy ? settings().privacyPolicyUrl : "") << c.button;
    EXPECT_EQ(preference("PolicyPanel"), 0) << c.button;
    EXPECT_TRUE(shows("ConsentPanel")) << c.button;
    run(2);
    EXPECT_EQ(world->sceneName(), "Splash") << c.button;
  }
}

TEST_F(FirstScene, TheCanvasOpensEachOutsidePageAtItsSettingsAddress) {
  start();
  struct Case {
    const char* operation;
    const std::string game::GameSettings::*address;
  };
  for (const Case& c : {Case{"Rateus", &game::GameSettings::rateUsUrl}, Case{"MoreGames", &game::GameSettings::moreGamesUrl},
                        Case{"PrivacyPolicy", &game::GameSettings::privacyPolicyUrl}}) {
    device.lastAddress.clear();
    world->sendMessage(*world->find("FirstScreen"), c.operation);
    EXPECT_EQ(device.lastAddress, settings().*c.address) << c.operation;
    EXPECT_FALSE(device.lastAddress.empty()) << c.operation;
  }
}

TEST_F(FirstScene, APanelLeftUnsetIsReportedByName) {
  start();
  engine::LogCapture log;
  world->createObject("Consent").addComponent<game::PriviacyPoicyPanel>();
  EXPECT_TRUE(log.contains("_ppPanel is not set"));
  EXPECT_TRUE(log.contains("_splashPanel is not set"));
}

}  // namespace
