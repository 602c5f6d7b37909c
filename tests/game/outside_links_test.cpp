// The outside pages open only at https: addresses from the settings; any
// other value is refused and logged, and the device is never asked.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/device.h"
#include "engine/register_types.h"
#include "game/core/game_manager.h"
#include "game/register_types.h"
#include "game/ui/outside_links.h"

namespace {

TEST(OutsideLinks, OnlyHttpsAddressesWithAHostAreOpenable) {
  struct Case {
    const char* url;
    bool openable;
  };
  const Case cases[] = {
      {"https://ragduel.example.com/privacy", true},
      {"https://a", true},
      {"http://ragduel.example.com", false},
      {"HTTPS://ragduel.example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://host/a b", false},
      {"https://host/\n--flag", false},
      {"", false},
      {"/usr/bin/xterm", false},
  };
  for (const Case& k : cases) EXPECT_EQ(game::IsOpenableAddress(k.url), k.openable) << k.url;
}

TEST(OutsideLinks, TheSettingsAddressGoesToTheDeviceOrIsRefused) {
  engine::registerEngineTypes();
  game::registerTypes();
  engine::World world;
  engine::TestDevice device;
  engine::Device::use(world, &device);
  game::GameSettings settings;
  settings.rateUsUrl = "https://ragduel.example.com/rate";
  // Without a scheme this address is refused. The privacy address is not set at all, which gives
  // the empty case further down.
  settings.moreGamesUrl = "ragduel.example.com/games";
  game::GameManager* manager = nullptr;
  {
    // This capture ends with the block, so whatever adding the manager logs stays out of the later
    // capture, which must hold exactly two lines.
    engine::LogCapture quiet;
    manager = &world.createObject("GameManager").addComponent<game::GameManager>();
  }
  manager->settings = &settings;
  world.singleton<game::GameManager>() = manager;  // a manager without a save folder, for its settings only

  EXPECT_TRUE(game::OpenOutsideLink(world, game::OutsideLink::RateUs));
  EXPECT_EQ(device.lastAddress, settings.rateUsUrl);

  // The accepted call left its address here; unless it is cleared, the check for an empty address
  // after the two refusals would fail.
  device.lastAddress.clear();
  engine::LogCapture log;
  EXPECT_FALSE(game::OpenOutsideLink(world, game::OutsideLink::MoreGames));
  EXPECT_FALSE(game::OpenOutsideLink(world, game::OutsideLink::PrivacyPolicy));  // empty
  EXPECT_EQ(device.lastAddress, "");
  // One line for each refusal, in call order, so the first belongs to MoreGames. The assert stops
  // the test before a missing line is indexed.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("moreGamesUrl"), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find("only https:"), std::string::npos) << log.lines()[0];
  // The device is declared after the world and so is destroyed before it; detaching it keeps the
  // world from holding a dangling pointer.
  engine::Device::use(world, nullptr);
}

}  // namespace
