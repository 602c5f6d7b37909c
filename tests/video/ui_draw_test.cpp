// What the interface puts on the screen: above the world, canvases in their
// sorting order, sliced pictures with corners of a fixed size, scrolled
// content cut to its view, button states, and labels drawn from the cache.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/draw/camera.h"
#include "engine/draw/draw_system.h"
#include "engine/draw/image.h"
#include "engine/draw/render_device.h"
#include "engine/draw/sprite.h"
#include "engine/draw/text_cache.h"
#include "engine/register_types.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/temp_folder.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

const Color Red{1, 0, 0, 1}, Blue{0, 0, 1, 1}, Green{0, 1, 0, 1}, Black{0, 0, 0, 1}, White{1, 1, 1, 1};

// A 400 × 200 offscreen screen over a black world, one canvas of the same
// size (one pixel a canvas unit) and a picture with blue 10-unit corners.
class UiDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    engine::registerEngineTypes();
    // A red 40 × 40 square with a blue 10 × 10 square in each corner, so the colour at a point
    // shows how far a corner was stretched.
    std::ofstream(root / "corners.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40">
        <rect x="0" y="0" width="40" height="40" fill="#ff0000"/>
        <rect x="0" y="0" width="10" height="10" fill="#0000ff"/>
        <rect x="30" y="0" width="10" height="10" fill="#0000ff"/>
        <rect x="0" y="30" width="10" height="10" fill="#0000ff"/>
        <rect x="30" y="30" width="10" height="10" fill="#0000ff"/></svg>)";
    std::ofstream(root / "square.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -50 100 100">
        <rect x="-50" y="-50" width="100" height="100" fill="#ffffff"/></svg>)";
    assets = std::make_unique<engine::AssetDatabase>(root);
    device = std::make_unique<engine::RenderDevice>(engine::RenderDevice::Options{"ui", 400, 200, true});
    world = std::make_unique<engine::World>(assets.get());
    // Both systems attach to the same world and device. They are reset again in TearDown before
    // either of those goes.
    drawing = std::make_unique<engine::DrawSystem>(*world, *device);
    interface = std::make_unique<engine::UiSystem>(*world, *device);
    auto& camera = world->createObject("camera").addComponent<engine::Camera>();
    camera.orthographicSize = 1;
    camera.backgroundColor = Black;
    canvas = &makeCanvas("canvas", 1000);
  }

  // Runs before the members are destroyed. The folder needs no step here: it is declared first, so
  // it goes last, once nothing uses its pictures any more.
  void TearDown() override {
    interface.reset();
    drawing.reset();
    world.reset();
    device.reset();
    assets.reset();
  }

  GameObject& makeCanvas(const std::string& name, int sortingOrder) {
    GameObject& object = world->createObject(name);
    auto& c = object.addComponent<engine::UiCanvas>();
    c.referenceResolution = {400, 200};
    c.sortingOrder = sortingOrder;
    return object;
  }
  // An element with its lower-left corner at `at` (canvas units from the lower left).
  GameObject& element(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
    GameObject& object = world->createObject(name, parent ? parent : canvas);
    auto& rect = object.addComponent<engine::RectTransform>();
    // With both anchors and the pivot in the parent's lower-left corner, the anchored position is
    // a plain offset from that corner. The anchors coincide, so sizeDelta is the element's full
    // size and does not depend on the parent.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    return object;
  }
  engine::UiImage& image(const std::string& name, Vec2 at, Vec2 size, Color color, GameObject* parent = nullptr) {
    auto& i = element(name, at, size, parent).addComponent<engine::UiImage>();
    i.color = color;
    return i;
  }
  // What the screen shows after a frame.
  engine::Image nextFrame() {
    world->frame(1.0 / 60);
    // Read before presenting, so the image is the frame that was just drawn.
    engine::Image frame = device->capture();
    device->present();
    return frame;
  }
  // The colour shown at a canvas point after a frame.
  Color shown(Vec2 canvasPoint) {
    // Canvas y grows upwards and image rows run downwards, so canvas y = 25 is row 174 of 0 to
    // 199. Each call runs a new frame, so a property changed between two calls shows in the
    // second.
    return nextFrame().at(static_cast<int>(canvasPoint.x), 199 - static_cast<int>(canvasPoint.y));
  }
  void expectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 0.02) << what;
    EXPECT_NEAR(actual.g, expected.g, 0.02) << what;
    EXPECT_NEAR(actual.b, expected.b, 0.02) << what;
  }

  testing_support::TempFolder folder{"ragduel-ui-"};
  // Initialised from the folder above, so the two must stay in this order.
  const std::filesystem::path root = folder.path();
  std::unique_ptr<engine::AssetDatabase> assets;
  std::unique_ptr<engine::RenderDevice> device;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::DrawSystem> drawing;
  std::unique_ptr<engine::UiSystem> interface;
  GameObject* canvas = nullptr;
};

TEST_F(UiDrawing, TheInterfaceIsDrawnAboveTheWorldCanvasesInSortingOrder) {
  auto& sprite = world->createObject("world").addComponent<engine::Sprite>();
  sprite.picture = &assets->load<engine::Picture>("square.svg");
  sprite.sortingOrder = 5000;  // a world sorting order never reaches above the interface
  // Ten units each way cover the 4 × 2 units the camera shows, so white appears wherever the
  // interface leaves a gap.
  sprite.gameObject().transform().setLocalScale({10, 10, 1});
  image("green", {100, 50}, {200, 100}, Green);
  // Made after the first canvas but sorted below its 1000, so creation order and sorting order
  // disagree.
  GameObject& later = makeCanvas("made later, sorted below", 900);
  image("blue", {150, 50}, {200, 100}, Blue, &later);

  expectColor(shown({20, 20}), White, "the world where there is no interface");
  expectColor(shown({120, 100}), Green, "the interface over the world");
  // Green covers x from 100 to 300 and blue from 150 to 350. The point 200 lies in both, 320 only
  // in blue.
  expectColor(shown({200, 100}), Green, "the canvas sorted higher on top");
  expectColor(shown({320, 100}), Blue, "the lower canvas where the other is not");
}

TEST_F(UiDrawing, SlicedCornersKeepTheirSizeWhileTheMiddleStretches) {
  engine::UiImage& panel = image("panel", {20, 20}, {200, 100}, White);
  panel.picture = &assets->load<engine::Picture>("corners.svg");
  panel.type = engine::ImageType::Sliced;
  // Matches the blue squares in the picture, so each corner is kept at 10 units.
  panel.border = {10, 10, 10, 10};
  // The panel starts at 20, so its corner covers 20 to 30: 25 is inside and 35 is past it.
  expectColor(shown({25, 25}), Blue, "inside the lower-left corner");
  expectColor(shown({35, 25}), Red, "just past it: the corner did not stretch");
  expectColor(shown({215, 115}), Blue, "the upper-right corner");
  expectColor(shown({200, 115}), Red, "beside it");

  panel.type = engine::ImageType::Simple;
  // Drawn whole, the 40 units of the picture spread over 200 × 100, so a corner becomes 50 wide
  // and 25 high. It now reaches x = 70 and y = 45, and takes in the same point.
  expectColor(shown({35, 25}), Blue, "stretched whole, the corner grows");
}

TEST_F(UiDrawing, ScrolledContentIsCutToItsView) {
  GameObject& view = element("view", {100, 50}, {200, 100});
  // Placed relative to the view, the content covers canvas x from 50 to 450 and y from -50 to 350.
  // Both points checked outside the view lie on it and would be red if it were not cut.
  auto& content = element("content", {-50, -100}, {400, 400}, &view);
  content.addComponent<engine::UiImage>().color = Red;
  auto& scroll = view.addComponent<engine::ScrollRect>();
  scroll.content = content.getComponent<engine::RectTransform>();
  expectColor(shown({150, 100}), Red, "inside the view");
  expectColor(shown({80, 100}), Black, "left of it");
  expectColor(shown({150, 170}), Black, "above it");
}

TEST_F(UiDrawing, ButtonsShowWhetherTheyCanBePressed) {
  auto& picture = image("button", {100, 50}, {200, 100}, White);
  // Sits on the same object as the picture. The picture is white, so the button's colour shows
  // unchanged.
  auto& button = picture.gameObject().addComponent<engine::Button>();
  expectColor(shown({200, 100}), White, "normal");
  // Nothing else is called: the next frame has to pick up the change by itself.
  button.interactable = false;
  expectColor(shown({200, 100}), button.disabledColor, "disabled: in the Disabled grey");
}

TEST_F(UiDrawing, ALabelIsRasterisedOnceAndDrawnInsideItsBox) {
  auto& label = element("label", {50, 50}, {300, 100}).addComponent<engine::Text>();
  label.text = "Play";
  label.fontSize = 60;
  label.color = Green;
  nextFrame();
  nextFrame();
  const engine::Image frame = nextFrame();
  int inside = 0, outside = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const Color c = frame.at(x, y);
      // Counts only clearly green pixels, so the faint edges of the letters and the black
      // background do not matter.
      if (c.g < 0.5f || c.r > 0.3f) continue;
      // The box spans canvas y from 50 to 150, which turned over is rows 50 to 149.
      const bool inBox = x >= 50 && x < 350 && y >= 200 - 150 && y < 200 - 50;
      ++(inBox ? inside : outside);
    }
  }
  EXPECT_GT(inside, 500) << "the word shows";
  EXPECT_EQ(outside, 0);
  // The cache belongs to the device, and each test makes its own device, so the count holds this
  // label and nothing else.
  EXPECT_EQ(engine::TextCache::of(*device).stats().renders, 1) << "three frames, one rasterising";
}

}  // namespace
