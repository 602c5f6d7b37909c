// The game's ad layer over two scripted networks: which network serves an
// interstitial or a video, what turns interstitials off, what a watched video
// grants to the button that asked for it, and what the start-up loads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/app_storage.h"
#include "engine/platform/device.h"
#include "engine/register_types.h"
#include "engine/ui/text.h"
#include "game/ads/ad_caller.h"
#include "game/ads/ad_networks.h"
#include "game/ads/ads_ids.h"
#include "game/ads/event_analytics.h"
#include "game/ads/primary_ads_client.h"
#include "game/ads/rewarded_video_ad_caller.h"
#include "game/ads/secondary_ads_client.h"
#include "game/ads/secondary_interstitial.h"
#include "game/ads/watch_video.h"
#include "game/core/game_manager.h"
#include "game/core/headless_world.h"
#include "game/core/time_controller.h"
#include "game/items/game_managers2.h"
#include "game/register_types.h"
#include "game/ui/play_button.h"
#include "game/ui/victory_panel.h"
#include "tests/engine/temp_folder.h"
#include "tests/game/scripted_ad_network.h"

namespace {

using testing_support::ScriptedAdNetwork;

// Runs the game's ad components in a headless world against two scripted networks. A test sets
// what the networks fill, the device and the stored preferences, then calls build(), whose frames
// make the first loads, so settings that affect start-up must come before it. It then asks for an
// ad, runs a frame, closes the ad with finish() and checks coins, pause state, labels or the
// report log. Tests with a table call TearDown() and SetUp() for each row, so every row gets a new
// world and an empty data folder.
constexpr double Frame = 1.0 / 60.0;

class AdMediation : public ::testing::Test {
protected:
  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
    std::filesystem::remove_all(data);  // the cases of one test start afresh
    headless = std::make_unique<game::HeadlessWorld>(assets, data);
    world = &headless->world();
    engine::Device::use(*world, &device);
    const auto networks = testing_support::useScriptedAdNetworks(*world, true);
    primary = networks.primary;
    secondary = networks.secondary;
    prefs().setInt("PolicyPanel", 1);  // accepted, so reports are written
    prefs().setInt("Coins", 100);
  }
  void TearDown() override { headless.reset(); }

  engine::Preferences& prefs() { return engine::AppStorage::of(*world).preferences(); }

  // The ad layer as the first scene makes it, with its first loads answered.
  void build() {
    engine::GameObject& ads = world->createObject("Ads");
    // The ids come first and are filled in before the clients are added, so the clients find them
    // complete whenever they read them.
    auto& ids = ads.addComponent<game::AdsIds>();
    ids.primaryBannerId = "banner-1";
    ids.primaryInterstitialId = "interstitial-1";
    ids.primaryRewardedId = "rewarded-1";
    ids.adsPosition = game::BannerPosition::Top;
    ids.secondaryGameId = "game-1";
    ads.addComponent<game::PrimaryAdsClient>();
    ads.addComponent<game::SecondaryAdsClient>();
    ads.addComponent<game::SecondaryInterstitial>();
    ads.addComponent<game::WatchVideo>();
    world->createObject("EventAnalytics").addComponent<game::EventAnalytics>();
    // Holds the two labels that show the balance and the win's coins; the reward test reads their
    // text.
    auto& labels = world->createObject("Labels").addComponent<game::GameManagers2>();
    labels.coinText1 = &world->createObject("Coins").addComponent<engine::Text>();
    labels.goldText = &world->createObject("Gold").addComponent<engine::Text>();
    frames(3);
  }
  void frames(int n) { world->runFrames(n, Frame); }

  game::RewardedVideoAdCaller& button(const std::string& name, bool revive, bool twice, bool coins) {
    auto& caller = world->createObject(name).addComponent<game::RewardedVideoAdCaller>();
    caller.isRevive = revive;
    caller.Double = twice;
    caller.iscoin = coins;
    return caller;
  }

  // The network whose full-screen ad is open: "Primary", "Secondary" or "".
  std::string openOn() const { return primary->isOpen() ? "Primary" : secondary->isOpen() ? "Secondary" : ""; }

  // Reduces each logged line to its name plus its first parameter, so an interstitial on the
  // primary network reads "Interstitial Primary". The offsets 8 and 15 are the lengths of the
  // searched keys, up to and including the opening quote of the value. Every line must have a
  // name. A log that was never written gives an empty list, the same as one without reports.
  std::vector<std::string> reports() const {
    std::vector<std::string> lines;
    std::ifstream in(data / game::EventAnalytics::LogFilename);
    for (std::string line; std::getline(in, line);) {
      const size_t name = line.find("\"name\":\"");
      lines.push_back(line.substr(name + 8, line.find('"', name + 8) - name - 8));
      const size_t parameters = line.find("\"parameters\":[\"");
      if (parameters != std::string::npos) {
        lines.back() += " " + line.substr(parameters + 15, line.find('"', parameters + 15) - parameters - 15);
      }
    }
    return lines;
  }

  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
  testing_support::TempFolder folder{"ragduel-ads-"};
  std::filesystem::path data = folder.path();
  engine::TestDevice device;
  std::unique_ptr<game::HeadlessWorld> headless;
  engine::World* world = nullptr;
  ScriptedAdNetwork* primary = nullptr;
  ScriptedAdNetwork* secondary = nullptr;
};

TEST_F(AdMediation, ThePrimaryNetworkFirstThenTheSecondaryThenNone) {
  struct Case {
    bool primaryFills, secondaryFills, video;
    const char* shownBy;
  };
  const Case cases[] = {
      {true, true, false, "Primary"},  {true, false, false, "Primary"}, {false, true, false, "Secondary"},
      {false, false, false, ""},       {true, true, true, "Primary"},   {true, false, true, "Primary"},
      {false, true, true, "Secondary"}, {false, false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.video ? "video" : "interstitial") + ", primary " + (c.primaryFills ? "fills" : "empty") +
                 ", secondary " + (c.secondaryFills ? "fills" : "empty"));
    // The framework has already run SetUp() once, so the first row discards that world as well.
    // Coins granted in one row can't carry over into the next.
    TearDown();
    SetUp();
    // Set before build(), because the first loads are answered there.
    primary->fills = c.primaryFills;
    secondary->fills = c.secondaryFills;
    build();
    game::RewardedVideoAdCaller& coins = button("FreeCoins", false, false, true);
    if (c.video) {
      coins.WatchRewardedVideo();
    } else {
      game::AdCaller::callads(*world);
    }
    frames(1);
    EXPECT_EQ(openOn(), c.shownBy);
    // An empty shownBy means no ad was expected, and then the game must not be paused either.
    EXPECT_EQ(game::TimeController::IsPaused(*world), *c.shownBy != '\0') << "the game stands still behind an ad";
    // Both networks are told to finish, whether or not they have an ad open, so the row needn't
    // know which one served it.
    primary->finish();
    secondary->finish();
    frames(2);
    EXPECT_FALSE(game::TimeController::IsPaused(*world));
    const bool granted = c.video && *c.shownBy != '\0';
    EXPECT_EQ(prefs().getInt("Coins"), granted ? 1100 : 100);
    // Only interstitials are reported; a video that was shown must leave no line in the log.
    const bool reported = !c.video && *c.shownBy != '\0';
    EXPECT_EQ(reports(), reported ? std::vector<std::string>{std::string("Interstitial ") + c.shownBy}
                                  : std::vector<std::string>{});
  }
}

TEST_F(AdMediation, WeakDevicesStoredFlagsAndNoNetworkStopInterstitials) {
  struct Case {
    const char* name;
    std::string os;
    int memory;
    bool stored, reachable;
    bool videoWorks;
  };
  // Each row has a single reason to stop interstitials and is otherwise ordinary. Videos fail only
  // without a network.
  const Case cases[] = {
      {"Android API-27", "Android OS 8.1.0 / API-27 (OPM1)", 4096, false, true, true},
      {"1024 MB", "Android OS 12", 1024, false, true, true},
      {"StopAds stored", "Android OS 12", 4096, true, true, true},
      {"no network", "Android OS 12", 4096, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    device.os = c.os;
    device.memory = c.memory;
    device.reachable = c.reachable;
    // Stored after SetUp(), which starts from an empty folder, and before build(), which reads it.
    if (c.stored) prefs().setInt("StopAds", 1);
    build();
    // In the first two rows nothing was stored, so the start-up itself must have set the flag for
    // the weak device. Without a network the flag stays unset: that block is not remembered.
    EXPECT_EQ(prefs().getInt("StopAds"), c.reachable ? 1 : 0);
    game::AdCaller::callads(*world);
    frames(1);
    EXPECT_EQ(openOn(), "") << "an interstitial showed";
    button("FreeCoins", false, false, true).WatchRewardedVideo();
    frames(1);
    EXPECT_EQ(openOn(), c.videoWorks ? "Primary" : "");
    EXPECT_EQ(primary->banners.count("banner-1"), 1u) << "the banner shows whatever the device";
  }
}

TEST_F(AdMediation, WhatAWatchedVideoGrantsByTheButtonsFlags) {
  constexpr int Most = std::numeric_limits<int>::max();
  struct Case {
    bool twice, coins;
    int before, won;  // the balance, what the win paid
    int balance, shown;
    bool buttonStays;
  };
  const Case cases[] = {
      {false, true, 100, 60, 1100, 60, true},
      {true, false, 100, 60, 160, 120, false},
      {true, true, 100, 60, 1160, 120, false},
      // A balance or a win near the largest value stops there.
      {false, true, Most - 10, 60, Most, 60, true},
      {true, false, Most - 10, 60, Most, 120, false},
      {true, false, 100, Most - 5, Most, Most, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.twice ? "double " : "") + (c.coins ? "coins " : "") + std::to_string(c.before) +
                 " won " + std::to_string(c.won));
    TearDown();
    SetUp();
    build();
    prefs().setInt("Coins", c.before);
    game::VictoryPanel::coins(*world) = c.won;
    game::RewardedVideoAdCaller& caller = button("Reward", false, c.twice, c.coins);
    caller.WatchRewardedVideo();
    frames(1);
    primary->finish();
    frames(3);
    EXPECT_EQ(prefs().getInt("Coins"), c.balance);
    EXPECT_EQ(game::VictoryPanel::coins(*world), c.shown);
    if (c.twice) {
      EXPECT_EQ(game::GameManagers2::Instance(*world)->goldText->text, std::to_string(c.shown));
    }
    EXPECT_EQ(game::GameManagers2::Instance(*world)->coinText1->text, std::to_string(c.balance));
    EXPECT_EQ(caller.gameObject().activeSelf(), c.buttonStays);
  }
}

TEST_F(AdMediation, AVideosRewardGoesOnceToTheButtonThatAskedAndNotWhenClosedEarly) {
  for (const bool onSecondary : {false, true}) {
    SCOPED_TRACE(onSecondary ? "secondary network" : "primary network");
    TearDown();
    SetUp();
    primary->fills = !onSecondary;
    build();
    // Taken after SetUp(), which replaces both network pointers.
    ScriptedAdNetwork& network = onSecondary ? *secondary : *primary;
    game::VictoryPanel::coins(*world) = 60;
    game::RewardedVideoAdCaller& coins = button("FreeCoins", false, false, true);
    game::RewardedVideoAdCaller& twice = button("Double", false, true, false);

    coins.WatchRewardedVideo();
    frames(1);
    ASSERT_TRUE(network.isOpen());
    twice.WatchRewardedVideo();  // pressed while the first video plays
    frames(1);
    // Counted over both networks, so a second request that fell through to the other one would
    // show up too.
    EXPECT_EQ(primary->shows.size() + secondary->shows.size(), 1u) << "a second video was asked for";
    network.finish();
    frames(5);
    EXPECT_EQ(prefs().getInt("Coins"), 1100) << "the first button's reward, once";
    EXPECT_TRUE(twice.gameObject().activeSelf()) << "the second button was rewarded";

    // 200 frames are a little over three seconds of game time.
    frames(200);  // the next video has loaded
    twice.WatchRewardedVideo();
    frames(1);
    ASSERT_TRUE(network.isOpen()) << "no second video";
    // Passing false closes the video without earning the reward, so balance, button and win must
    // all stay as they were.
    network.finish(false);
    frames(5);
    EXPECT_EQ(prefs().getInt("Coins"), 1100) << "a video closed early granted";
    EXPECT_TRUE(twice.gameObject().activeSelf());
    EXPECT_EQ(game::VictoryPanel::coins(*world), 60);
  }
}

TEST_F(AdMediation, TheSecondaryNetworkIsLoadedAtStartAndAfterEachShow) {
  // With the primary network empty, every request falls to the secondary one.
  primary->fills = false;
  build();
  game::SecondaryAdsClient& client = *game::SecondaryAdsClient::instance(*world);
  game::SecondaryInterstitial& interstitial = *game::SecondaryInterstitial::Instance(*world);
  EXPECT_TRUE(client.hasRewarded());
  EXPECT_TRUE(interstitial.hasInter());

  game::AdCaller::callads(*world);
  // No frame has run since the request, so the loaded ad must be given up at the moment it is
  // shown.
  EXPECT_FALSE(interstitial.hasInter()) << "a shown interstitial still counts as loaded";
  frames(1);
  secondary->finish();
  frames(2);
  EXPECT_TRUE(interstitial.hasInter()) << "not loaded again after its show";

  button("FreeCoins", false, false, true).WatchRewardedVideo();
  EXPECT_FALSE(client.hasRewarded()) << "a used video still counts as loaded";
  frames(1);
  // A skipped video is used up just like a watched one, so it must be replaced as well.
  secondary->finish(false);
  frames(2);
  EXPECT_TRUE(client.hasRewarded()) << "not loaded again after a skipped video";
}

TEST_F(AdMediation, StartUpLoadsWhatItsFlagsAllowOnThePlatformsUnits) {
  struct Case {
    const char* platform;
    int adsStop, noAds;
    std::vector<std::string> primaryLoads, secondaryLoads;
  };
  // AdsStop keeps the primary network from loading and NoAds keeps the secondary one from even
  // initializing. AdsStop is a different key from the StopAds that blocks interstitials. Linux
  // uses the Android units of the secondary network, while the primary ids come from AdsIds on
  // every platform.
  const Case cases[] = {
      {"Android", 0, 0, {"banner-1", "interstitial-1", "rewarded-1"}, {"Rewarded_Android", "Interstitial_Android"}},
      {"iOS", 0, 0, {"banner-1", "interstitial-1", "rewarded-1"}, {"Rewarded_iOS", "Interstitial_iOS"}},
      {"Linux", 1, 0, {}, {"Rewarded_Android", "Interstitial_Android"}},
      {"Linux", 0, 1, {"banner-1", "interstitial-1", "rewarded-1"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " AdsStop " + std::to_string(c.adsStop) + " NoAds " + std::to_string(c.noAds));
    TearDown();
    SetUp();
    device.platformName = c.platform;
    prefs().setInt("AdsStop", c.adsStop);
    prefs().setInt("NoAds", c.noAds);
    build();
    // The lists are compared in order, so the sequence of the loads is fixed as well as their
    // names.
    EXPECT_EQ(primary->loads, c.primaryLoads);
    EXPECT_EQ(secondary->loads, c.secondaryLoads);
    EXPECT_EQ(secondary->isInitialized(), c.noAds == 0);
    // With AdsStop set no banner was loaded, and at() would throw on the missing key.
    if (c.adsStop == 0) {
      EXPECT_EQ(primary->banners.at("banner-1"), game::BannerPosition::Top);
    }
  }
}

TEST_F(AdMediation, AGamePausedBeforeTheAdStaysPausedAfterIt) {
  build();
  // Paused before the ad opens, so closing it must restore the earlier state rather than simply
  // start the game again.
  game::TimeController::PauseNow(*world);
  game::AdCaller::callads(*world);
  frames(1);
  ASSERT_TRUE(primary->isOpen());
  primary->finish();
  frames(2);
  EXPECT_TRUE(game::TimeController::IsPaused(*world));
}

TEST_F(AdMediation, ASecondLayerInALaterSceneRemovesItself) {
  build();
  // The same world gets a second full set of objects, and the frames inside build() give the
  // duplicates time to remove themselves.
  build();
  EXPECT_EQ(world->findObjectsOfType<game::AdsIds>().size(), 1u);
  EXPECT_EQ(world->findObjectsOfType<game::PrimaryAdsClient>().size(), 1u);
  // The three loads are the first client's banner, interstitial and video.
  EXPECT_EQ(primary->loads.size(), 3u) << "the second primary client loaded again";
}

}  // namespace
