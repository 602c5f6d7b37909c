// The interface: a menu screen of 61 elements (a panel, a title and its label,
// a grid, 19 buttons with a label and an icon each: 20 labels) built and laid
// out, laid out alone, and drawn frame after frame with the software renderer,
// counting the heap allocations of a warm frame (labels come from the text
// cache: none).

#include <benchmark/benchmark.h>

#include <string>

#include "bench/allocation_count.h"
#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/draw/camera.h"
#include "engine/draw/draw_system.h"
#include "engine/draw/render_device.h"
#include "engine/register_types.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

namespace {

// Creates a child object of the given size and hands back its rectangle, whose anchors and pivot
// the caller may still change before the first layout.
engine::RectTransform& element(engine::World& world, const std::string& name, engine::GameObject& parent, engine::Vec2 size) {
  auto& rect = world.createObject(name, &parent).addComponent<engine::RectTransform>();
  rect.sizeDelta = size;
  return rect;
}

// The anchors span the whole parent and the size delta is zero, so the text takes its area from
// the parent. The component is returned so that a caller can override the dark default colour, as
// the title does.
engine::Text& label(engine::World& world, engine::AssetDatabase& assets, engine::GameObject& parent, const std::string& text,
                    float size) {
  auto& rect = element(world, "label", parent, {0, 0});
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  auto& t = rect.gameObject().addComponent<engine::Text>();
  t.text = text;
  t.fontSize = size;
  t.font = &assets.load<engine::FontFace>("ui/fonts/display.json");
  t.color = {0.11f, 0.1f, 0.13f, 1};
  return t;
}

// Puts a picture with a 32-unit border on each side on an object that already exists; the panel
// and the buttons share it and differ in picture and tint.
engine::UiImage& sliced(engine::GameObject& object, engine::AssetDatabase& assets, const char* picture, engine::Color color) {
  auto& image = object.addComponent<engine::UiImage>();
  image.picture = &assets.load<engine::Picture>(picture);
  image.type = engine::ImageType::Sliced;
  image.border = {32, 32, 32, 32};
  image.color = color;
  return image;
}

// 61 elements, 20 of them labels.
void buildMenu(engine::World& world, engine::AssetDatabase& assets) {
  // The canvas is not made through element() and is not among the 61: panel, title, title label
  // and grid make 4, and 19 buttons of 3 elements each make 57.
  engine::GameObject& canvas = world.createObject("canvas");
  canvas.addComponent<engine::UiCanvas>().matchWidthOrHeight = 0.5f;
  engine::RectTransform& panel = element(world, "panel", canvas, {1040, 600});
  sliced(panel.gameObject(), assets, "ui/panel.svg", {1, 1, 1, 1});
  engine::RectTransform& title = element(world, "title", panel.gameObject(), {0, 80});
  title.anchorMin = {0, 1};
  title.anchorMax = {1, 1};
  title.pivot = {0.5f, 1};
  label(world, assets, title.gameObject(), "Choose a level", 48).color = {1, 0.96f, 0.87f, 1};
  engine::RectTransform& grid = element(world, "grid", panel.gameObject(), {980, 480});
  grid.anchoredPosition = {0, -40};
  auto& layout = grid.gameObject().addComponent<engine::GridLayoutGroup>();
  // Five cells fit the grid's width of 980: 5 × 180 + 4 × 16 = 964, while a sixth would need 1160.
  // The 19 buttons thus take four rows, 4 × 96 + 3 × 16 = 432 high, within the 480 available.
  layout.cellSize = {180, 96};
  layout.spacing = {16, 16};
  layout.childAlignment = engine::Alignment::UpperCenter;
  for (int i = 1; i <= 19; ++i) {
    engine::RectTransform& button = element(world, "button", grid.gameObject(), {180, 96});
    sliced(button.gameObject(), assets, "ui/button.svg", {1, 0.71f, 0.15f, 1});
    button.gameObject().addComponent<engine::Button>();
    label(world, assets, button.gameObject(), "Level " + std::to_string(i), 30);
    engine::RectTransform& icon = element(world, "icon", button.gameObject(), {28, 28});
    // Both anchors sit on the button's top right corner, so the icon keeps its own size and the
    // negative offset moves it 22 units left and down into the button.
    icon.anchorMin = icon.anchorMax = {1, 1};
    icon.anchoredPosition = {-22, -22};
    icon.gameObject().addComponent<engine::UiImage>().picture = &assets.load<engine::Picture>("ui/checkmark.svg");
  }
}

// World and interface are locals of the loop body, so their construction and destruction are timed
// along with the build and the layout. The asset database stays outside, so its own construction
// is not.
void UiMenuBuildAndLayout(benchmark::State& state) {
  engine::registerEngineTypes();
  engine::AssetDatabase assets(RAGDUEL_ASSETS_DIR);
  for (auto _ : state) {
    engine::World world(&assets);
    engine::UiSystem ui(world);
    buildMenu(world, assets);
    ui.layout();
    benchmark::DoNotOptimize(ui.tree().nodes().size());
  }
}
BENCHMARK(UiMenuBuildAndLayout)->Unit(benchmark::kMicrosecond);

// The menu is built once, before timing starts, and nothing changes it between passes, so this is
// the cost of laying out an unchanged tree.
void UiMenuLayout(benchmark::State& state) {
  engine::registerEngineTypes();
  engine::AssetDatabase assets(RAGDUEL_ASSETS_DIR);
  engine::World world(&assets);
  engine::UiSystem ui(world);
  buildMenu(world, assets);
  for (auto _ : state) ui.layout();
  state.counters["elements"] = static_cast<double>(ui.tree().nodes().size());
}
BENCHMARK(UiMenuLayout)->Unit(benchmark::kMicrosecond);

// Layout and drawing of the menu over a cleared screen, presented, at width × height.
void UiMenuFrame(benchmark::State& state) {
  engine::registerEngineTypes();
  engine::AssetDatabase assets(RAGDUEL_ASSETS_DIR);
  engine::RenderDevice device({"bench", static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true});
  engine::World world(&assets);
  // Both systems are declared after the world and the device they are given, so they are destroyed
  // first.
  engine::DrawSystem drawing(world, device);
  engine::UiSystem ui(world, device);
  world.createObject("camera").addComponent<engine::Camera>();
  buildMenu(world, assets);
  for (int i = 0; i < 3; ++i) {  // warm: pictures rasterised, labels cached, lists at their size
    world.frame(1.0 / 60);
    device.present();
  }
  std::size_t allocations = 0;
  std::size_t frames = 0;
  for (auto _ : state) {
    // The count is taken around the world's frame alone: allocations made while presenting are
    // left out, although the presenting itself is timed.
    const std::size_t before = bench::allocationCount();
    world.frame(1.0 / 60);
    allocations += bench::allocationCount() - before;
    device.present();
    ++frames;
  }
  // Only timed frames are in the divisor; the three warming frames add neither to it nor to the
  // allocations.
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["copies"] = device.stats().copies;
}
BENCHMARK(UiMenuFrame)->Args({1280, 720})->Args({2340, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
