// The app's first scene as a player meets it, driven by fingers on its
// buttons: the privacy consent on the first start, the splash once accepted
// (and on every later start), the menus a second of game time after it; the
// consent's way out and its link, and the canvas's outside pages.

#include <string>

#include "engine/log/log.h"
#include "game/core/game_manager.h"
#include "game/ui/priviacy_poicy_panel.h"
#include "tests/game/game_start.h"

namespace {

// Prefixes the paths that GameStart's helpers take, so the tests name panels and buttons by their
// last part, and reads the expected addresses from the running manager's settings. Nothing can be
// asked of the world before start() has made it. A second start() ends the first world but keeps
// the test's data folder, so preferences carry over. A press plays two frames of its own, which
// the timed checks have to allow for.
class FirstScene : public testing_support::GameStart {
protected:
  bool shows(const std::string& panel) const { return GameStart::shows("FirstScreen/" + panel); }
  void press(const std::string& button) { GameStart::press("FirstScreen/ConsentPanel/Box/" + button); }
  const game::GameSettings& settings() { return *game::GameManager::Instance(*world)->settings; }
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

  // run() rounds to whole frames: 0.9 s is 54 and 0.2 s is 12. The splash's second is 60 frames,
  // which falls between 54 and 66 even with the press's own frames added.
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
    // Wipes what the previous case left, so quits and lastAddress tell of this case alone. The
    // data folder stays shared, which works because neither button stores the consent.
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
    // Backs up the comparison above, which would hold for an empty settings address even if no
    // page had opened.
    EXPECT_FALSE(device.lastAddress.empty()) << c.operation;
  }
}

TEST_F(FirstScene, APanelLeftUnsetIsReportedByName) {
  start();
  engine::LogCapture log;
  // No frame is run after this, so the reports have to come while the component is being added.
  world->createObject("Consent").addComponent<game::PriviacyPoicyPanel>();
  EXPECT_TRUE(log.contains("_ppPanel is not set"));
  EXPECT_TRUE(log.contains("_splashPanel is not set"));
}

}  // namespace
