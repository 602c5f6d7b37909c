// The interface check scene as content: it loads with every reference bound,
// and its toggles and list answer touches at two screen shapes.

#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/platform/input.h"
#include "engine/register_types.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_system.h"
#include "game/register_types.h"

namespace {

// The parameter is the screen's size in pixels, so each test below runs once per screen shape.
class InterfaceCheckScene : public ::testing::TestWithParam<engine::Vec2> {
protected:
  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();  // the scene shows a game behaviour too
    // Set before the scene loads, so that its first frame is already laid out for this screen.
    engine::UiScreen::of(world).pixels = GetParam();
    world.loadScene("InterfaceCheck");
    world.frame(1.0 / 60);
    // A fatal failure in SetUp keeps the test body from running, so the bodies can follow pointers
    // into the scene without checking them.
    ASSERT_EQ(world.sceneName(), "InterfaceCheck");
  }
  // Screen pixels (y down) of the middle of an element.
  engine::Vec2 middleOf(const char* path) {
    engine::GameObject* object = world.find("Canvas");
    const auto& rect = *object->find(path)->getComponent<engine::RectTransform>();
    // The rect is in canvas units with y up. The scale factor makes it pixels, and the line below
    // turns y over: 200 pixels from the bottom of a 720-pixel screen is 520 from the top.
    const engine::Vec2 c = rect.rect().center() * rect.canvas()->scaleFactor();
    return {c.x, GetParam().y - c.y};
  }
  // Press and release get a frame each, so that the interface handles them as separate events.
  void tap(engine::Vec2 pixels) {
    engine::Input::of(world).touchDown(0, pixels);
    world.frame(1.0 / 60);
    engine::Input::of(world).touchUp(0, pixels);
    world.frame(1.0 / 60);
  }

  // Order matters: the world is given the address of the assets and the interface system the
  // world, and they are destroyed in reverse.
  engine::AssetDatabase assets{RAGDUEL_ASSETS_DIR};
  engine::World world{&assets};
  engine::UiSystem ui{world};
};

TEST_P(InterfaceCheckScene, ItsTogglesFlipFromTheirLabels) {
  auto& music = *world.find("Canvas")->find("Panel/Toggles/Music")->getComponent<engine::Toggle>();
  ASSERT_FALSE(music.isOn);
  EXPECT_FALSE(music.checkmark->activeSelf());
  // The press lands on the label, a child, and has to find its way up to the toggle.
  tap(middleOf("Panel/Toggles/Music/Label"));
  EXPECT_TRUE(music.isOn);
  EXPECT_TRUE(music.checkmark->activeSelf());
}

TEST_P(InterfaceCheckScene, ItsListScrolls) {
  auto& content = *world.find("Canvas")->find("Panel/List/Content")->getComponent<engine::RectTransform>();
  const engine::Vec2 from = middleOf("Panel/List/Content/Row5");
  engine::Input& input = engine::Input::of(world);
  input.touchDown(0, from);
  world.frame(1.0 / 60);
  for (int i = 1; i <= 5; ++i) {
    // Touch y runs downwards, so subtracting moves the finger up, 30 pixels a frame to 150 in all.
    input.touchMove(0, from - engine::Vec2{0, 30.0f * static_cast<float>(i)});
    world.frame(1.0 / 60);
  }
  input.touchUp(0, from - engine::Vec2{0, 150});
  world.frame(1.0 / 60);
  // How many canvas units 150 pixels make depends on the scale factor, so the check asks for a
  // loose minimum.
  EXPECT_GT(content.anchoredPosition.y, 50) << "dragged up by 150 pixels";
}

INSTANTIATE_TEST_SUITE_P(Screens, InterfaceCheckScene, ::testing::Values(engine::Vec2{1280, 720}, engine::Vec2{2340, 1080}),
                         [](const auto& tested) {
                           return std::to_string(static_cast<int>(tested.param.x)) + "x" +
                                  std::to_string(static_cast<int>(tested.param.y));
                         });

}  // namespace
