// The window loop a frame at a time, as a browser drives it: each step runs
// one frame of the world and shows it, and a request to close ends the steps
// for good, the world told once that it quits.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/window_loop.h"
#include "engine/register_types.h"

TEST(WindowLoop, StepsAFrameAtATimeUntilAskedToClose) {
  engine::registerEngineTypes();
  setenv("SDL_VIDEODRIVER", "offscreen", 1);  // a window without a screen
  engine::World world;
  int quits = 0;
  world.hooks().quit.subscribe(&quits, [&quits] { ++quits; });
  engine::WindowLoop loop(world, {"Window loop test", 64, 48, {}});

  EXPECT_TRUE(loop.step());
  EXPECT_TRUE(loop.step());
  EXPECT_EQ(loop.frames(), 2);
  EXPECT_EQ(world.time().frameCount(), 2u);
  EXPECT_EQ(quits, 0);

  engine::Device::of(world).quit();  // as the close button asks
  EXPECT_FALSE(loop.step());
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(loop.step()) << "no frame runs after the close";
  EXPECT_EQ(world.time().frameCount(), 2u);
  EXPECT_EQ(quits, 1) << "the world is told once";
  world.hooks().quit.unsubscribe(&quits);
}
