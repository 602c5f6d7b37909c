// The canvas fit of wide screens: the rounded aspect decides between fitting
// the width and the height, when made and after the screen changes.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/register_types.h"
#include "engine/ui/ui_canvas.h"
#include "game/extras/canva_setting.h"
#include "game/register_types.h"

using engine::UiCanvas;
using engine::UiScreen;
using engine::Vec2;
using game::CanvaSetting;

namespace {

// A match of 1 fits the height and 0 fits the width.
struct FitCase {
  Vec2 screen;
  float match;
};

class ScreenFit : public ::testing::TestWithParam<FitCase> {
protected:
  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
  }
  engine::World world;
};

TEST_P(ScreenFit, FitsTheHeightFromAnAspectOfOnePointNineRounded) {
  // The screen size is set before the component is added and no frame is run, so the fit has to
  // happen while CanvaSetting is being added.
  UiScreen::of(world).pixels = GetParam().screen;
  engine::GameObject& o = world.createObject("Canvas");
  auto& canvas = o.addComponent<UiCanvas>();
  // Halfway is neither expected result, so a canvas left untouched fails every case.
  canvas.matchWidthOrHeight = 0.5f;
  o.addComponent<CanvaSetting>();
  EXPECT_EQ(canvas.matchWidthOrHeight, GetParam().match);
}

// The limit is inclusive and applies after rounding to two decimals: 1.9 itself fits the height,
// and so does 1.899, which is below the limit until it is rounded.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenFit,
                         ::testing::Values(FitCase{{2340, 1080}, 1},    // 2.17
                                           FitCase{{1920, 1080}, 0},    // 1.78
                                           FitCase{{1900, 1000}, 1},    // 1.9
                                           FitCase{{1899, 1000}, 1},    // 1.899, rounded to 1.90
                                           FitCase{{1894, 1000}, 0}));  // 1.894, rounded to 1.89

// The aspect goes from 1.78 to 2.17, across the limit, so the match must turn from 0 to 1. One
// frame after the resize has to be enough, with the component neither added again nor called by
// hand.
TEST(ScreenRefit, AResizedScreenIsFittedAgain) {
  engine::registerEngineTypes();
  game::registerTypes();
  engine::World world;
  UiScreen::of(world).pixels = {1280, 720};
  engine::GameObject& o = world.createObject("Canvas");
  auto& canvas = o.addComponent<UiCanvas>();
  o.addComponent<CanvaSetting>();
  world.frame(0.02);
  EXPECT_EQ(canvas.matchWidthOrHeight, 0);
  UiScreen::of(world).pixels = {2340, 1080};
  world.frame(0.02);
  EXPECT_EQ(canvas.matchWidthOrHeight, 1);
}

}  // namespace
