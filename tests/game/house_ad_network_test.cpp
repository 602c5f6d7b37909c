// The house ad network as the game's clients meet it: loads that take their
// time and may find no ad, answers only from update, full-screen panels that
// run on real time and tell their clicks, reward and close, a banner docked
// where it is asked for, and settings that load or are reported.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/input.h"
#include "engine/register_types.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "game/ads/house_ad_network.h"
#include "game/register_types.h"
#include "tests/engine/temp_folder.h"

namespace {

using game::AdCompletion;
using game::AdFormat;
using game::BannerPosition;

// Drives a HouseAdNetwork by hand and checks what its listener hears and which panels it opens. A
// test adjusts the settings, builds a network with make, and lets time pass with step or run;
// requests are answered during those updates, not inside the call. Recorder turns callbacks into
// lines of text, and taken empties the list, so each check covers only what came since the last
// one. The helpers loaded and opened carry a unit through load and show for tests that start later
// in its life. The last two tests build networks from asset files instead.
constexpr const char* Banner = "ca-house-banner-1";
constexpr const char* Interstitial = "ca-house-interstitial-1";
constexpr const char* Rewarded = "ca-house-rewarded-1";

// Every callback heard, as one line each.
struct Recorder : game::AdListener {
  std::vector<std::string> heard;

  void onInitialized() override { heard.push_back("initialized"); }
  void onInitializationFailed(const game::AdError& e) override { heard.push_back("initialization failed " + e.name); }
  void onAdLoaded(const std::string& unit) override { heard.push_back("loaded " + unit); }
  void onAdFailedToLoad(const std::string& unit, const game::AdError& e) override {
    heard.push_back("failed to load " + unit + " " + e.name);
    // Kept apart from heard, and not cleared by taken; a test that counts messages has to clear
    // them itself.
    messages.push_back(e.message);
  }
  void onAdOpened(const std::string& unit) override { heard.push_back("opened " + unit); }
  void onAdFailedToShow(const std::string& unit, const game::AdError& e) override {
    heard.push_back("failed to show " + unit + " " + e.name);
    messages.push_back(e.message);
  }
  void onAdClicked(const std::string& unit) override { heard.push_back("clicked " + unit); }
  void onUserEarnedReward(const std::string& unit) override { heard.push_back("reward " + unit); }
  void onAdClosed(const std::string& unit, AdCompletion how) override {
    // Indexed by the enum's value, so the order must match AdCompletion: 0 Completed, 1 Skipped, 2
    // Unknown.
    const char* names[] = {"Completed", "Skipped", "Unknown"};
    heard.push_back("closed " + unit + " " + names[static_cast<int>(how)]);
  }

  // Hands over the lines and leaves the list empty in one step.
  std::vector<std::string> taken() { return std::exchange(heard, {}); }
  std::vector<std::string> messages;
};

using Heard = std::vector<std::string>;

// Members are destroyed in reverse order, so the world goes before the asset database it uses.
class HouseAds : public ::testing::Test {
protected:
  void SetUp() override {
    // Types are registered before the first asset is loaded into one of them.
    engine::registerEngineTypes();
    game::registerTypes();
    engine::log::setStderr(false);
    // The primary network's own settings, made exact: no spread, every load filled.
    settings = assets.load<game::HouseAdNetworkSettings>("ads/primary-network.json");
    // Without spread a load takes exactly loadDelay, which lets tests step right up to the answer.
    settings.loadDelaySpread = 0;
    settings.fillRate = 1;
    settings.initializationDelay = 0.5f;
    settings.bannerRefreshPeriod = 10;
    // The changed values must still pass the settings' own checks, or the tests would run on a
    // network that refuses to serve.
    ASSERT_EQ(settings.problems(), std::vector<std::string>{});
  }
  void TearDown() override {
    // The network goes first, while the world and the listener it refers to still exist.
    network.reset();
    engine::log::setStderr(true);
  }

  // Replaces the previous network, so references to it end here. The new one is built before the
  // old one is destroyed, and both use the same world.
  game::HouseAdNetwork& make(unsigned seed = 7) {
    network = std::make_unique<game::HouseAdNetwork>(*world, settings, seed);
    return *network;
  }
  // One frame as the game runs it: the networks first, from the frame's start.
  void step(double realDelta) {
    network->update(realDelta);
    world->frame(realDelta);
  }
  void run(double seconds, double frame = 0.1) {
    // The small margin absorbs rounding: ten additions of 0.1 give slightly less than 1, and
    // without it run(1) would take an eleventh frame.
    for (double t = 0; t + 1e-9 < seconds; t += frame) step(frame);
  }
  // A unit loaded, its callback heard and forgotten.
  void loaded(const std::string& unit, AdFormat format) {
    // Works only with a fill rate of 1 and no spread, since it waits one step of exactly
    // loadDelay. A failed ASSERT leaves this helper, not the calling test.
    network->load(unit, format, &listener);
    step(settings.loadDelay);
    ASSERT_EQ(listener.taken(), Heard{"loaded " + unit});
  }
  game::HouseAdPanel& opened(const std::string& unit, AdFormat format) {
    loaded(unit, format);
    network->show(unit, &listener);
    // The show is answered in the next update, so the panel exists only after this step.
    step(0.1);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(listener.taken(), Heard{"opened " + unit});
    return *network->openPanel();
  }
  // A press and release on the object, as a finger makes it.
  void press(engine::GameObject& object) {
    // The target is named directly, so no hit test takes place: even an object covered by another
    // one gets the press.
    engine::UiEvents& ui = engine::UiEvents::of(*world);
    ui.pointerDown(0, &object, {0, 0});
    ui.pointerUp(0, &object, {0, 0});
  }

  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};  // outlives the world that uses its assets
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>(&assets);
  game::HouseAdNetworkSettings settings;
  std::unique_ptr<game::HouseAdNetwork> network;
  Recorder listener;
};

TEST_F(HouseAds, ALoadAnswersOnceItsDelayOfRealTimeHasPassed) {
  struct Case {
    // The first row adds up to 1.19 s, just under the 1.2 s delay. The other two reach 1.2 s in
    // one frame and in twelve, so summing small frames must not make the answer late.
    const char* name;
    std::vector<double> frames;
    bool answered;
  };
  const Case cases[] = {
      {"just short of the delay", {1.0, 0.19}, false},
      {"the delay in one frame", {1.2}, true},
      {"the delay in twelve frames", std::vector<double>(12, 0.1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make().load(Interstitial, AdFormat::Interstitial, &listener);
    // With the scale at 0 a load timed by the game clock would stay unanswered.
    world->time().setTimeScale(0);  // the game's own clock stands still under an ad
    for (double dt : c.frames) step(dt);
    EXPECT_EQ(listener.taken(), c.answered ? Heard{std::string("loaded ") + Interstitial} : Heard{});
    EXPECT_EQ(network->isLoaded(Interstitial), c.answered);
  }
}

TEST_F(HouseAds, TheFillRateDecidesWhetherALoadFindsAnAd) {
  struct Case {
    float fillRate;
    Heard heard;
  };
  const Case cases[] = {
      {1, {std::string("loaded ") + Rewarded}},
      {0, {std::string("failed to load ") + Rewarded + " NO_FILL"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fillRate);
    // Set before make, so that the network is built with this rate.
    settings.fillRate = c.fillRate;
    make().load(Rewarded, AdFormat::Rewarded, &listener);
    step(settings.loadDelay);
    EXPECT_EQ(listener.taken(), c.heard);
    EXPECT_EQ(network->isLoaded(Rewarded), c.fillRate == 1);
  }
}

TEST_F(HouseAds, TheSameSeedGivesTheSameFillsDelaysAndCreatives) {
  settings.fillRate = 0.5f;
  settings.loadDelaySpread = 0.3f;
  // Plays 24 loads and writes down the frames each one took, + or - for filled or not, and the
  // title shown. An entry that starts with "24+" is an ad found after 24 frames of 0.05 s.
  auto play = [&](unsigned seed) {
    make(seed);
    std::string story;
    for (int i = 0; i < 24; ++i) {
      network->load(Interstitial, AdFormat::Interstitial, &listener);
      // The wait stops after 100 frames, or 5 s, so a load without an answer fails the comparison
      // instead of hanging the test.
      int frames = 0;
      while (listener.heard.empty() && frames < 100) step(0.05), ++frames;
      story += std::to_string(frames) + (network->isLoaded(Interstitial) ? "+" : "-");
      if (network->isLoaded(Interstitial)) {
        network->show(Interstitial, &listener);
        step(0.05);
        story += network->openPanel()->title->text;
        // Takes the panel away without waiting for its close button; the step after it lets the
        // network notice, so the next show is not refused.
        world->destroy(network->openPanel()->gameObject());
        step(0.05);
      }
      // Also drops the lines about opening and closing; the loop above waits for an empty list to
      // fill.
      listener.heard.clear();
    }
    return story;
  };
  const std::string first = play(11);
  EXPECT_EQ(play(11), first);
  EXPECT_NE(play(12), first);
  // Both outcomes must occur, or equal stories would say nothing about the fills.
  EXPECT_NE(first.find('+'), std::string::npos);
  EXPECT_NE(first.find('-'), std::string::npos);
}

TEST_F(HouseAds, AWrongRequestFailsAtTheNextUpdateNamingTheUnit) {
  struct Case {
    const char* name;
    std::function<void(game::HouseAdNetwork&, game::AdListener*)> ask;
    std::string heard;
    std::string unit;
  };
  const Case cases[] = {
      {"load of an unknown unit", [](auto& n, auto* l) { n.load("ca-house-nothing", AdFormat::Interstitial, l); },
       "failed to load ca-house-nothing INVALID_ARGUMENT", "ca-house-nothing"},
      {"load of a banner unit as an interstitial", [](auto& n, auto* l) { n.load(Banner, AdFormat::Interstitial, l); },
       std::string("failed to load ") + Banner + " INVALID_ARGUMENT", Banner},
      {"load of a rewarded unit as a banner", [](auto& n, auto* l) { n.load(Rewarded, AdFormat::Banner, l); },
       std::string("failed to load ") + Rewarded + " INVALID_ARGUMENT", Rewarded},
      {"show before a load", [](auto& n, auto* l) { n.show(Interstitial, l); },
       std::string("failed to show ") + Interstitial + " NOT_READY", Interstitial},
      {"show of a banner unit", [](auto& n, auto* l) { n.show(Banner, l); },
       std::string("failed to show ") + Banner + " INVALID_ARGUMENT", Banner},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a fresh network, so nothing loaded by an earlier row can change the answer.
    c.ask(make(), &listener);
    // The request itself must not call back; the error waits for the update.
    EXPECT_EQ(listener.heard, Heard{});
    step(0.02);
    EXPECT_EQ(listener.taken(), Heard{c.heard});
    ASSERT_EQ(listener.messages.size(), 1u);
    // The message must name the unit, so that a reader of the log can tell which request was
    // wrong.
    EXPECT_NE(listener.messages.front().find(c.unit), std::string::npos) << listener.messages.front();
    listener.messages.clear();
  }
}

TEST_F(HouseAds, ALoadOfAUnitLoadingOrLoadedOnlyChangesTheListener) {
  Recorder first;
  make().load(Interstitial, AdFormat::Interstitial, &first);
  step(0.6);
  // The two waits of 0.6 s add up to the 1.2 s delay. Had this second load started the wait again,
  // only half of it would have passed and the listener would hear nothing.
  network->load(Interstitial, AdFormat::Interstitial, &listener);  // the wait goes on, not over
  step(0.6);
  EXPECT_EQ(first.heard, Heard{});
  EXPECT_EQ(listener.taken(), Heard{std::string("loaded ") + Interstitial});

  // The unit is loaded already, so the new listener gets its answer at the next update, without a
  // second delay.
  network->load(Interstitial, AdFormat::Interstitial, &first);
  EXPECT_EQ(first.heard, Heard{});
  step(0.02);
  EXPECT_EQ(first.heard, Heard{std::string("loaded ") + Interstitial});
  EXPECT_EQ(listener.heard, Heard{});
}

TEST_F(HouseAds, AFullScreenAdIsUsedUpAtTheShowAndOpensAtTheNextUpdate) {
  make();
  loaded(Interstitial, AdFormat::Interstitial);
  network->show(Interstitial, &listener);
  // The ad is spent by the call itself, one update before its panel appears.
  EXPECT_FALSE(network->isLoaded(Interstitial));
  EXPECT_EQ(network->openPanel(), nullptr);
  EXPECT_EQ(listener.heard, Heard{});
  step(0.02);
  EXPECT_EQ(listener.taken(), Heard{std::string("opened ") + Interstitial});
  game::HouseAdPanel* panel = network->openPanel();
  ASSERT_NE(panel, nullptr);
  // No test mode was asked for, so the tag stays hidden.
  EXPECT_FALSE(panel->testTag->activeSelf());
  EXPECT_FALSE(panel->title->text.empty());

  world->loadScene("MenuArtCheck");  // the game goes on to another scene under the ad
  step(0.02);
  // The same pointer proves that the panel survived the scene change and was not closed and opened
  // again.
  EXPECT_EQ(network->openPanel(), panel);
  EXPECT_EQ(listener.heard, Heard{});
}

TEST_F(HouseAds, ASecondFullScreenAdWaitsWhileOneIsOnTheScreen) {
  make();
  // Loaded before the other ad opens, so that the refusal below can only come from the open panel.
  loaded(Rewarded, AdFormat::Rewarded);
  opened(Interstitial, AdFormat::Interstitial);
  network->show(Rewarded, &listener);
  step(0.02);
  EXPECT_EQ(listener.taken(), Heard{std::string("failed to show ") + Rewarded + " ALREADY_SHOWING"});
  EXPECT_TRUE(network->isLoaded(Rewarded)) << "a refused show does not use the ad up";
}

TEST_F(HouseAds, TheCloseButtonComesAfterItsRealTimeAndTheRewardBeforeTheClose) {
  struct Case {
    const char* unit;
    AdFormat format;
    // The waits below add up to this value: for 3 s they are 2.5, 0.1 and 0.4.
    double closable;  // seconds after the opening
    Heard heard;
  };
  const Case cases[] = {
      {Interstitial, AdFormat::Interstitial, 3, {std::string("closed ") + Interstitial + " Completed"}},
      {Rewarded, AdFormat::Rewarded, 5, {std::string("reward ") + Rewarded, std::string("closed ") + Rewarded + " Completed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    make();
    world->time().setTimeScale(0);
    game::HouseAdPanel& panel = opened(c.unit, c.format);
    run(c.closable - 0.5);
    EXPECT_FALSE(panel.closeButton->activeSelf());
    // Calls the handler directly, since the button is still inactive; the panel must ignore it.
    panel.Close();  // a press that reached the hidden button is not a close
    step(0.1);
    EXPECT_EQ(network->openPanel(), &panel);
    run(0.4);
    ASSERT_TRUE(panel.closeButton->activeSelf());
    // Copied now, because the panel and its name are destroyed by the close.
    const std::string name = panel.gameObject().name();
    press(*panel.closeButton);
    step(0.02);
    // Nothing has been taken since the opening, so this also shows that the reward came once and
    // before the close.
    EXPECT_EQ(listener.taken(), c.heard);
    EXPECT_EQ(network->openPanel(), nullptr);
    EXPECT_EQ(world->find(name), nullptr) << "the panel is gone";
  }
}

TEST_F(HouseAds, TheCountdownsTellTheSecondsLeft) {
  make();
  game::HouseAdPanel& interstitial = opened(Interstitial, AdFormat::Interstitial);
  EXPECT_EQ(interstitial.countdown->text, "3");
  // The seconds left are rounded up: 3 - 1.5 leaves 1.5, shown as 2. In the same way the rewarded
  // ad shows 3 with 2.5 s left.
  run(1.5);
  EXPECT_EQ(interstitial.countdown->text, "2");
  // Frees the screen for the rewarded ad. The close this causes is then cleared, since the loaded
  // helper expects to hear one line only.
  world->destroy(interstitial.gameObject());
  step(0.02);
  listener.heard.clear();

  game::HouseAdPanel& video = opened(Rewarded, AdFormat::Rewarded);
  EXPECT_EQ(video.countdown->text, "Reward in 5 s");
  run(2.5);
  EXPECT_EQ(video.countdown->text, "Reward in 3 s");
  // 2.5 of 5 s is half the bar. The tolerance is tight enough to notice if the 0.1 s step that
  // opened the panel were counted too, which would give 0.52.
  EXPECT_NEAR(video.progress->anchorMax.x, 0.5f, 0.01f);
  run(2.5);
  EXPECT_EQ(video.countdown->text, "Reward earned");
}

TEST_F(HouseAds, APressOnTheCreativeIsAClickAndNothingElse) {
  make();
  game::HouseAdPanel& panel = opened(Interstitial, AdFormat::Interstitial);
  press(*panel.gameObject().find("Card"));
  step(0.02);
  EXPECT_EQ(listener.taken(), Heard{std::string("clicked ") + Interstitial});
  // The panel stays open after the click, and no close was heard.
  EXPECT_EQ(network->openPanel(), &panel);
}

TEST_F(HouseAds, AListenerThatIsGoneIsNeverCalled) {
  auto gone = std::make_unique<Recorder>();
  make().load(Interstitial, AdFormat::Interstitial, gone.get());
  // Leaves two answers pending, a load that will succeed and an error, so both ways of calling
  // back meet the missing listener.
  network->load("ca-house-nothing", AdFormat::Interstitial, gone.get());
  gone.reset();
  step(settings.loadDelay);  // a call on it would be a use after free
  // The load itself goes on without its listener and the ad can still be used.
  EXPECT_TRUE(network->isLoaded(Interstitial));
}

TEST_F(HouseAds, APanelDestroyedFromOutsideClosesItsAdAsUnknown) {
  make();
  game::HouseAdPanel& panel = opened(Interstitial, AdFormat::Interstitial);
  world->destroy(panel.gameObject());
  step(0.02);
  // The network did not see how the ad ended, so it reports neither Completed nor Skipped, but it
  // still reports the close.
  EXPECT_EQ(listener.taken(), Heard{std::string("closed ") + Interstitial + " Unknown"});
  EXPECT_EQ(network->openPanel(), nullptr);
  // Shows that the lost panel does not leave the network believing that an ad is still on the
  // screen.
  opened(Interstitial, AdFormat::Interstitial);  // the next ad shows as usual
}

TEST_F(HouseAds, TheBannerDocksWhereItIsAsked) {
  struct Case {
    BannerPosition position;
    // The origin is the lower left corner. A 320 x 50 banner is centred at x = (1280 - 320) / 2 =
    // 480, docks right at 960 and top at 720 - 50 = 670; the middle is at y = 335.
    engine::Rect rect;  // on the 1280 x 720 screen
  };
  const Case cases[] = {
      {BannerPosition::Top, {480, 670, 320, 50}},        {BannerPosition::Bottom, {480, 0, 320, 50}},
      {BannerPosition::TopLeft, {0, 670, 320, 50}},      {BannerPosition::TopRight, {960, 670, 320, 50}},
      {BannerPosition::BottomLeft, {0, 0, 320, 50}},     {BannerPosition::BottomRight, {960, 0, 320, 50}},
      {BannerPosition::Center, {480, 335, 320, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    // The position has to be remembered until the load is done, since showBanner is not called
    // again.
    make().showBanner(Banner, c.position);  // asked before the load: it shows once loaded
    network->load(Banner, AdFormat::Banner, &listener);
    EXPECT_EQ(network->banner(Banner), nullptr);
    step(settings.loadDelay);
    ASSERT_NE(network->banner(Banner), nullptr);
    EXPECT_EQ(network->banner(Banner)->frame->rect(), c.rect);
    listener.heard.clear();
  }
}

TEST_F(HouseAds, TheBannerChangesItsCreativeEachPeriodUntilHiddenOrDestroyed) {
  make();
  loaded(Banner, AdFormat::Banner);
  network->showBanner(Banner, BannerPosition::Bottom);
  game::HouseAdPanel* banner = network->banner(Banner);
  ASSERT_NE(banner, nullptr);
  // Finds the creative on show by its title, so titles must differ. With no match it returns the
  // number of creatives, which is not a valid index.
  auto creative = [&] {
    for (size_t i = 0; i < settings.creatives.size(); ++i) {
      if (settings.creatives[i].title == banner->title->text) return i;
    }
    return settings.creatives.size();
  };
  const size_t first = creative();
  ASSERT_LT(first, settings.creatives.size());
  // Three periods go once round the three creatives. If the first is 2, the banner shows 0, 1 and
  // then 2 again.
  for (size_t i = 1; i <= 3; ++i) {
    // Stops half a second short of the period, 9.5 of 10 s; the step below completes it.
    run(settings.bannerRefreshPeriod - 0.5, 0.5);
    EXPECT_EQ(creative(), (first + i - 1) % 3) << "not before its period";
    step(0.5);
    EXPECT_EQ(creative(), (first + i) % 3);
  }
  press(banner->frame->gameObject());
  step(0.02);
  EXPECT_EQ(listener.taken(), Heard{std::string("clicked ") + Banner});

  network->hideBanner(Banner);
  EXPECT_EQ(network->banner(Banner), nullptr);
  network->showBanner(Banner, BannerPosition::Top);
  // The same pointer means that hiding keeps the panel, and showing it again needs no new load.
  EXPECT_EQ(network->banner(Banner), banner);

  network->destroyBanner(Banner);
  // After the destroy there is nothing loaded, so asking for the banner must not bring it back
  // even after an update.
  network->showBanner(Banner, BannerPosition::Top);
  step(0.02);
  EXPECT_EQ(network->banner(Banner), nullptr) << "a destroyed banner needs a new load";
  EXPECT_FALSE(network->isLoaded(Banner));

  // Must exist before the call it listens to.
  engine::LogCapture log;
  network->showBanner(Interstitial, BannerPosition::Top);
  EXPECT_TRUE(log.contains(Interstitial)) << "a banner call on another unit is reported";
}

// What a touch on the middle of the screen reaches: an ad's panel takes it,
// the banner lets it through to the game below.
TEST_F(HouseAds, AFullScreenPanelTakesEveryTouchAndTheBannerOnlyItsOwn) {
  // The canvas and the input get the same size, so a touch at (640, 360) is the middle for both.
  engine::UiScreen::of(*world).pixels = {1280, 720};
  engine::Input::of(*world).setScreenSize(1280, 720);
  engine::UiSystem ui(*world);
  engine::GameObject& game = world->createObject("Game");
  game.addComponent<engine::UiCanvas>().sortingOrder = 0;
  engine::GameObject& button = world->createObject("GameButton", &game);
  auto& rect = button.addComponent<engine::RectTransform>();
  // Anchored to both corners with no extra size, the button fills its canvas and so lies under any
  // touch.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  button.addComponent<engine::UiImage>();
  button.addComponent<engine::Button>();
  std::vector<std::string> clicked;
  // The handler refers to the local list, so it has to be unsubscribed before the test returns;
  // the world lives on into TearDown.
  engine::UiEvents::of(*world).clicked.subscribe(this, [&](engine::GameObject& o) { clicked.push_back(o.name()); });
  auto touchMiddle = [&] {
    engine::Input& input = engine::Input::of(*world);
    // Press and release are in separate frames, so the UI handles each one in its turn.
    input.touchDown(0, {640, 360});
    step(0.02);
    input.touchUp(0, {640, 360});
    step(0.02);
    return std::exchange(clicked, {});
  };

  make();
  loaded(Banner, AdFormat::Banner);
  network->showBanner(Banner, BannerPosition::Bottom);
  // The banner covers y from 0 to 50 only, so the touch at 360 passes above it to the game.
  EXPECT_EQ(touchMiddle(), std::vector<std::string>{"GameButton"});
  opened(Interstitial, AdFormat::Interstitial);
  EXPECT_EQ(touchMiddle(), std::vector<std::string>{"Card"});
  engine::UiEvents::of(*world).clicked.unsubscribe(this);
}

TEST_F(HouseAds, InitialisationAnswersAfterItsDelayAndNeedsAGameId) {
  struct Case {
    const char* gameId;
    bool testMode;
    Heard heard;
    bool initialized;
  };
  const Case cases[] = {
      {"4452101", false, {"initialized"}, true},
      {"4452101", true, {"initialized"}, true},
      {"", false, {"initialization failed INVALID_ARGUMENT"}, false},
  };
  // Set before make; the settings as authored count as initialized from the start.
  settings.needsInitialization = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gameId) + (c.testMode ? " in test mode" : ""));
    make().initialize(c.gameId, c.testMode, &listener);
    // 0.4 s is short of the 0.5 s delay and the next 0.1 s completes it. An empty game id is also
    // refused only then, not at the call.
    step(0.4);
    EXPECT_EQ(listener.heard, Heard{});
    EXPECT_FALSE(network->isInitialized());
    step(0.1);
    EXPECT_EQ(listener.taken(), c.heard);
    EXPECT_EQ(network->isInitialized(), c.initialized);
    if (c.initialized) {
      // The tag on the panel must follow the mode given to initialize.
      EXPECT_EQ(opened(Interstitial, AdFormat::Interstitial).testTag->activeSelf(), c.testMode);
    }
  }
}

TEST_F(HouseAds, TheAuthoredNetworksLoadWithTheirUnits) {
  struct Case {
    const char* path;
    const char* name;
    std::vector<std::string> units;
    bool initialisedFirst;
  };
  const Case cases[] = {
      {"ads/primary-network.json", "RagDuel House", {Banner, Interstitial, Rewarded}, true},
      {"ads/secondary-network.json", "RagDuel Partners",
       {"Interstitial_Android", "Interstitial_iOS", "Rewarded_Android", "Rewarded_iOS"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Read from the database and not from the fixture's settings, which SetUp has changed.
    const auto& authored = assets.load<game::HouseAdNetworkSettings>(c.path);
    EXPECT_EQ(authored.problems(), std::vector<std::string>{});
    std::vector<std::string> units;
    for (const game::HouseAdUnit& unit : authored.adUnits) units.push_back(unit.unitId);
    EXPECT_EQ(units, c.units);

    std::unique_ptr<game::HouseAdNetwork> house = game::HouseAdNetwork::fromAsset(*world, c.path, 3);
    EXPECT_EQ(house->name(), c.name);
    EXPECT_EQ(house->isInitialized(), c.initialisedFirst);
    // The second network has not been initialized here, yet its loads must be answered as well.
    for (const game::HouseAdUnit& unit : authored.adUnits) house->load(unit.unitId, unit.format, &listener);
    // 30 updates of 0.1 s give each load 3 s to answer. Only the network is updated, since nothing
    // is shown.
    for (int i = 0; i < 30; ++i) house->update(0.1);
    EXPECT_EQ(listener.taken().size(), units.size()) << "each load answered, filled or not";
  }
}

TEST_F(HouseAds, ABrokenAssetIsReportedByPathAndServesNothing) {
  const testing_support::TempFolder folder{"ragduel-house-ads-broken-"};
  const std::filesystem::path& root = folder.path();
  std::filesystem::create_directories(root / "ads");
  auto write = [&](const char* name, const char* text) { std::ofstream(root / "ads" / name) << text; };
  write("not-json.json", "{ \"HouseAdNetworkSettings\": { ");
  write("unknown-field.json", R"({"HouseAdNetworkSettings": {"networkName": "X", "fillRat": 0.5}})");
  write("fill-rate.json", R"({"HouseAdNetworkSettings": {"networkName": "X", "fillRate": 2}})");
  struct Case {
    const char* path;
    const char* logged;  // besides the path
  };
  const Case cases[] = {
      {"ads/missing.json", ""},
      {"ads/not-json.json", ""},
      {"ads/unknown-field.json", "fillRat"},
      {"ads/fill-rate.json", "fillRate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::AssetDatabase broken(root);
    engine::World brokenWorld(&broken);
    engine::LogCapture log;
    std::unique_ptr<game::HouseAdNetwork> house = game::HouseAdNetwork::fromAsset(brokenWorld, c.path, 1);
    EXPECT_TRUE(log.contains(c.path)) << (log.lines().empty() ? "" : log.lines().front());
    EXPECT_TRUE(log.contains(c.logged));
    house->load(Interstitial, AdFormat::Interstitial, &listener);
    house->show(Interstitial, &listener);
    house->initialize("1", false, &listener);
    house->update(0.02);
    EXPECT_EQ(listener.taken(), (Heard{"initialization failed INTERNAL_ERROR",
                                       std::string("failed to load ") + Interstitial + " INTERNAL_ERROR",
                                       std::string("failed to show ") + Interstitial + " INTERNAL_ERROR"}));
  }
}

}  // namespace
