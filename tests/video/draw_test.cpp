// Drawing: camera conversions, pictures, sprite bounds, the draw system's
// lists, and what the screen shows for sorting, tint, mirroring, clipping and
// scrolling, both copied upright and drawn as triangles, against a golden image.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <tuple>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/draw/camera.h"
#include "engine/draw/draw_system.h"
#include "engine/draw/image.h"
#include "engine/draw/line.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/render_device.h"
#include "engine/draw/sprite.h"
#include "engine/register_types.h"
#include "tests/engine/temp_folder.h"

using engine::Camera;
using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Vec2;
using engine::World;

namespace {

// Compares each component on its own, so a failure names the axis that is off. The default
// tolerance suits world and viewport values. Screen pixels pass a wider one, because a float near
// 1920 carries a coarser rounding error than one near 1.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

struct ConversionCase {
  const char* name;
  Vec2 world;
  Vec2 viewport;
  Vec2 screen;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter. Without
// it, a failing case would be shown as the raw bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }

class CameraConversion : public ::testing::TestWithParam<ConversionCase> {};

// A camera at (1, 2) showing 10 units of height on 1280 × 720 pixels: 17.78 units wide.
TEST_P(CameraConversion, AgreesInEveryDirection) {
  engine::registerEngineTypes();
  World world;
  GameObject& object = world.createObject("camera");
  object.transform().setLocalPosition({1, 2, -10});
  auto& camera = object.addComponent<Camera>();
  // No device or draw system takes part in this test, so the pixel size has to be set by hand
  // before any conversion that involves the screen.
  camera.setPixelSize(1280, 720);
  const ConversionCase& c = GetParam();
  // Each case gives the same point in three spaces, so both directions are checked against fixed
  // numbers. A round trip alone would miss two errors that cancel out.
  expectNear(camera.worldToViewport(c.world), c.viewport);
  expectNear(camera.worldToScreen(c.world), c.screen, 0.01f);
  expectNear(camera.screenToWorld(c.screen), c.world);
  expectNear(camera.viewportToWorld(c.viewport), c.world);
  expectNear(camera.screenToViewport(c.screen), c.viewport);
}

// Half the height in view, 5 units, times the aspect ratio gives about 8.89. The float comes
// first, so the division is never done on integers. The table below uses this value in its
// initialisers and must stay after it.
const float HalfWidth = 5.0f * 1280 / 720;

// Viewport y grows upwards and screen y downwards, so BottomLeft is viewport 0 but screen row 720.
// OffScreen shows that nothing is clamped: y = 12 lies 10 units above the camera, giving viewport
// 0.5 + 10 / 10 = 1.5 and screen (1 - 1.5) * 720 = -360.
const ConversionCase conversionCases[] = {
    {"Centre", {1, 2}, {0.5f, 0.5f}, {640, 360}},
    {"BottomLeft", {1 - HalfWidth, -3}, {0, 0}, {0, 720}},
    {"TopRight", {1 + HalfWidth, 7}, {1, 1}, {1280, 0}},
    {"OffScreen", {1 + 2 * HalfWidth, 12}, {1.5f, 1.5f}, {1920, -360}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CameraConversion, ::testing::ValuesIn(conversionCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Leaves the camera's height at its default of 10 units: 1080 / 10 = 108 pixels a unit, and 2340 /
// 108 = 21.67 units of width. A wider screen therefore shows more of the world and does not shrink
// it.
TEST(CameraConversion, PixelsPerUnitFollowTheHeight) {
  engine::registerEngineTypes();
  World world;
  auto& camera = world.createObject("camera").addComponent<Camera>();
  camera.setPixelSize(2340, 1080);
  EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 108);
  EXPECT_NEAR(camera.viewSize().x, 21.67f, 0.01f);
}

// A content folder with a few pictures, a world and a small offscreen screen.
class Drawing : public ::testing::Test {
protected:
  void SetUp() override {
    engine::registerEngineTypes();
    write("square.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -50 100 100">
        <rect x="-50" y="-50" width="100" height="100" fill="#ffffff"/></svg>)");
    // Two units wide, pivot at the bottom-left: red near the pivot, blue beyond.
    write("halves.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 -100 200 100">
        <rect x="0" y="-100" width="100" height="100" fill="#ff0000"/>
        <rect x="100" y="-100" width="100" height="100" fill="#0000ff"/></svg>)");
    write("ring.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -50 100 100">
        <circle cx="0" cy="0" r="40" fill="#f2c230" stroke="#1d1b26" stroke-width="10"/></svg>)");
    // Two units square in four coloured quarters, the pivot half a unit in
    // from the bottom-left corner: red top-left, green top-right, blue
    // bottom-left, white bottom-right.
    write("quarters.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -150 200 200">
        <rect x="-50" y="-150" width="100" height="100" fill="#ff0000"/>
        <rect x="50" y="-150" width="100" height="100" fill="#00ff00"/>
        <rect x="-50" y="-50" width="100" height="100" fill="#0000ff"/>
        <rect x="50" y="-50" width="100" height="100" fill="#ffffff"/></svg>)");
    write("nobox.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"></svg>)");
    assets = std::make_unique<engine::AssetDatabase>(root);
    device = std::make_unique<engine::RenderDevice>(engine::RenderDevice::Options{"test", 200, 100, true});
    world = std::make_unique<World>(assets.get());
    drawing = std::make_unique<engine::DrawSystem>(*world, *device);
    GameObject& cameraObject = world->createObject("camera");
    camera = &cameraObject.addComponent<Camera>();
    camera->orthographicSize = 1;  // 50 pixels a unit, 4 × 2 units on screen
    camera->backgroundColor = {0, 0, 0, 1};
  }

  void TearDown() override {
    drawing.reset();
    world.reset();
    device.reset();
    assets.reset();
  }

  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before anything loads it.
  void write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

  // Makes an object named after its picture and returns its sprite for further changes. The sprite
  // keeps only a pointer to the picture, so the asset database must outlive it. Calling this again
  // with the same name makes another object.
  Sprite& sprite(const std::string& picture, Vec2 position, int order = 0) {
    GameObject& object = world->createObject(picture);
    object.transform().setLocalPosition(position);
    auto& s = object.addComponent<Sprite>();
    s.picture = &assets->load<engine::Picture>(picture);
    s.sortingOrder = order;
    return s;
  }

  // The colour on screen at a world point, after one frame.
  Color shown(Vec2 worldPoint) {
    // The cast drops the fraction and so picks the pixel the point falls in: world (0, 0) is pixel
    // (100, 50) on this 200 × 100 screen. The point must lie on the screen, and the caller must
    // have run a frame first.
    const Vec2 p = camera->worldToScreen(worldPoint);
    return device->capture().at(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  // Alpha is not compared. The tolerance of 0.02 is about 5 steps of 255, enough for rounding in
  // blending and in rasterising the picture.
  void expectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 0.02) << what;
    EXPECT_NEAR(actual.g, expected.g, 0.02) << what;
    EXPECT_NEAR(actual.b, expected.b, 0.02) << what;
  }

  testing_support::TempFolder folder{"ragduel-draw-"};
  std::filesystem::path root = folder.path();
  std::unique_ptr<engine::AssetDatabase> assets;
  std::unique_ptr<engine::RenderDevice> device;
  std::unique_ptr<World> world;
  std::unique_ptr<engine::DrawSystem> drawing;
  Camera* camera = nullptr;
};

TEST_F(Drawing, PictureSizeAndPivotComeFromTheViewBox) {
  const auto& halves = assets->load<engine::Picture>("halves.svg");
  expectNear(halves.size, {2, 1});
  expectNear(halves.pivot, {0, 0});
  const auto& square = assets->load<engine::Picture>("square.svg");
  expectNear(square.pivot, {0.5f, 0.5f});
  // The message must name the file as well as the reason. FAIL returns from the test, so a load
  // that succeeds is reported, and an exception of another type is not caught here and fails the
  // test too.
  try {
    assets->load<engine::Picture>("nobox.svg");
    FAIL() << "a picture without a viewBox was accepted";
  } catch (const engine::AssetLoadError& e) {
    EXPECT_NE(std::string(e.what()).find("nobox.svg: an SVG picture needs a viewBox"), std::string::npos) << e.what();
  }
}

TEST_F(Drawing, WorldBoundsFollowRotationScaleAndMirroring) {
  Sprite& s = sprite("halves.svg", {1, 1});
  s.transform().setLocalRotation(90);
  s.transform().setLocalScale({-2, 1, 1});
  // 4 units long along the object's x (mirrored: towards -x, then turned to -y), 1 unit tall along -x.
  const auto bounds = s.worldBounds();
  // The far corner (2, 1) is scaled to (-4, 1), turned by 90 degrees to (-1, -4) and moved by (1,
  // 1) to (0, -3). The pivot stays at (1, 1). Mirroring swaps which corner is the lower one, so
  // the bounds have to be sorted again after the transform.
  expectNear(bounds.min, {0, -3});
  expectNear(bounds.max, {1, 1});
  EXPECT_TRUE(bounds.contains({0.5f, -1}));
}

TEST_F(Drawing, HigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
  // The sprite meant to be on top is made first, so drawing in creation order would give the wrong
  // result.
  Sprite& top = sprite("square.svg", {0, 0}, 5);
  top.color = {1, 0, 0, 1};
  Sprite& below = sprite("square.svg", {0.25f, 0}, 1);
  below.color = {0, 0, 1, 1};
  world->frame(1.0 / 60);
  // The upper square covers x from -0.5 to 0.5 and the lower one from -0.25 to 0.75. So 0.1 lies
  // in both and 0.65 only in the lower one.
  expectColor(shown({0.1f, 0}), {1, 0, 0, 1}, "overlap shows the higher order");
  expectColor(shown({0.65f, 0}), {0, 0, 1, 1}, "the lower one shows beside it");
  // Now layer 1 with order 1 meets the untouched layer with order 5, so the layer has to be
  // compared before the order. The change is made after a frame was drawn and must still take
  // effect in the next.
  below.sortingLayer = 1;
  world->frame(1.0 / 60);
  expectColor(shown({0.1f, 0}), {0, 0, 1, 1}, "a higher layer beats any order");
}

TEST_F(Drawing, OnlyLiveDrawablesAreDrawn) {
  Sprite& s = sprite("square.svg", {0, 0});
  const Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
  struct Step {
    const char* what;
    std::function<void()> change;
    Color expected;
  };
  // The steps build on each other: each starts from the state the one before left. Destruction
  // must stay last, because the lambdas refer to the sprite and it no longer exists afterwards.
  const Step steps[] = {
      {"enabled", [] {}, white},
      {"disabled", [&] { s.setEnabled(false); }, black},
      {"enabled again", [&] { s.setEnabled(true); }, white},
      {"its object deactivated", [&] { s.gameObject().setActive(false); }, black},
      {"its object activated again", [&] { s.gameObject().setActive(true); }, white},
      {"destroyed", [&] { world->destroy(s.gameObject()); }, black},
  };
  for (const Step& step : steps) {
    step.change();
    world->frame(1.0 / 60);
    world->frame(1.0 / 60);  // a destroyed object is gone at the end of the first
    expectColor(shown({0, 0}), step.expected, step.what);
  }
  // A destroyed sprite must leave the list itself. A black pixel alone would also be seen if the
  // entry stayed and was merely skipped.
  EXPECT_EQ(drawing->drawableCount(), 0u);
}

TEST_F(Drawing, EqualSortingKeysKeepTheOrderFirstEnabledIn) {
  Sprite& first = sprite("square.svg", {0, 0});
  first.color = {1, 0, 0, 1};
  Sprite& second = sprite("square.svg", {0, 0});
  second.color = {0, 0, 1, 1};
  world->frame(1.0 / 60);
  expectColor(shown({0, 0}), second.color, "the later one on top");
  // The frame in between lets the system draw once without the sprite, so the place has to survive
  // a real absence and not just two calls that cancel out.
  first.setEnabled(false);
  world->frame(1.0 / 60);
  first.setEnabled(true);
  world->frame(1.0 / 60);
  expectColor(shown({0, 0}), second.color, "enabled again, the first keeps its place below");
}

TEST_F(Drawing, WhatLivesBeforeTheSystemIsDrawnAndOutlivesIt) {
  Sprite& old = sprite("square.svg", {-1, 0});
  // From here until the new system is made, the world runs with nothing listening for its
  // drawables.
  drawing.reset();
  world->destroy(old.gameObject());  // leaves no trace in the system gone
  Sprite& s = sprite("square.svg", {0, 0});
  s.color = {0, 1, 0, 1};
  // The old sprite really goes at the end of this frame, still without a system. The next system
  // must therefore find only the second sprite, which is what the count of 1 below checks.
  world->frame(1.0 / 60);
  // The sprite and the camera were both enabled before this system existed, so it has to collect
  // what is already live in the world and not rely on hearing of new components only.
  drawing = std::make_unique<engine::DrawSystem>(*world, *device);
  world->frame(1.0 / 60);
  expectColor(shown({0, 0}), s.color, "made before the system");
  EXPECT_EQ(drawing->drawableCount(), 1u);
}

TEST_F(Drawing, EachWorldDrawsItsOwn) {
  Sprite& mine = sprite("square.svg", {0, 0});
  mine.color = {1, 0, 0, 1};
  // Declared before the other world and its draw system, so it is destroyed after them. Only the
  // asset database is shared between the two worlds.
  engine::RenderDevice otherDevice({"other", 200, 100, true});
  World other(assets.get());
  engine::DrawSystem otherDrawing(other, otherDevice);
  auto& otherCamera = other.createObject("camera").addComponent<Camera>();
  otherCamera.orthographicSize = 1;
  otherCamera.backgroundColor = {0, 0, 0, 1};
  GameObject& theirs = other.createObject("square");
  theirs.transform().setLocalPosition({1, 0});
  theirs.addComponent<Sprite>().picture = &assets->load<engine::Picture>("square.svg");
  // Both worlds run before either screen is read, so a drawable that reached the wrong system
  // would have had its chance to show.
  world->frame(1.0 / 60);
  other.frame(1.0 / 60);
  expectColor(shown({0, 0}), {1, 0, 0, 1}, "this world's own square");
  expectColor(shown({1, 0}), {0, 0, 0, 1}, "nothing of the other world");
  // The other square spans x from 0.5 to 1.5 in its own world. Its centre is therefore at (1, 0),
  // and (0, 0) must stay black there, although this world has its red square at that point.
  const Vec2 p = otherCamera.worldToScreen({0, 0}), q = otherCamera.worldToScreen({1, 0});
  const engine::Image image = otherDevice.capture();
  expectColor(image.at(static_cast<int>(p.x), static_cast<int>(p.y)), {0, 0, 0, 1}, "nothing of this world there");
  expectColor(image.at(static_cast<int>(q.x), static_cast<int>(q.y)), {1, 1, 1, 1}, "its own square there");
}

TEST_F(Drawing, TheFirstCameraEnabledDraws) {
  // The camera made in SetUp was enabled earlier, so this one has to wait. The backgrounds differ,
  // which makes an empty screen enough to tell which camera drew.
  auto& second = world->createObject("second camera").addComponent<Camera>();
  second.orthographicSize = 1;
  second.backgroundColor = {0, 1, 0, 1};
  world->frame(1.0 / 60);
  expectColor(shown({0, 0}), camera->backgroundColor, "the first one");
  camera->setEnabled(false);
  world->frame(1.0 / 60);
  expectColor(shown({0, 0}), second.backgroundColor, "the first disabled, the second");
  // Cameras differ from sprites here: a sprite enabled again gets its old place back, while a
  // camera goes to the end of the line.
  camera->setEnabled(true);
  world->frame(1.0 / 60);
  expectColor(shown({0, 0}), second.backgroundColor, "enabled again, the first comes after the second");
}

// With the software renderer an upright picture is copied and a turned one
// goes as triangles; both must show the same.
struct Way {
  const char* name;
  // One degree is enough to rule out copying, yet it moves a point one unit from the pivot by only
  // 0.017 units. That is less than one of the 50 pixels in a unit, so both ways can share the same
  // expected colours.
  float turn;  // degrees
  bool copied;
};

void PrintTo(const Way& w, std::ostream* out) { *out << w.name; }

const Way ways[] = {{"Copied", 0, true}, {"AsTriangles", 1, false}};

// Runs each test once for each entry in ways. A test calls turn on its sprite before the frame and
// expectWay after it, so that it cannot pass by drawing both cases in the same way.
class DrawnEitherWay : public Drawing, public ::testing::WithParamInterface<Way> {
protected:
  // Adds to the rotation the sprite already has, so a test may set its own first.
  void turn(Sprite& s) { s.transform().setLocalRotation(s.transform().localRotation() + GetParam().turn); }
  void expectWay() {
    // The two checks together demand that one kind of drawing was used and the other not at all.
    // That holds only while the scene contains nothing but the sprite under test.
    EXPECT_EQ(device->stats().copies > 0, GetParam().copied);
    EXPECT_EQ(device->stats().batches > 0, !GetParam().copied);
  }
};

INSTANTIATE_TEST_SUITE_P(Ways, DrawnEitherWay, ::testing::ValuesIn(ways),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_P(DrawnEitherWay, TintMultipliesThePicture) {
  Sprite& s = sprite("square.svg", {0, 0});
  turn(s);
  s.color = {0.2f, 0.8f, 0.4f, 1};
  world->frame(1.0 / 60);
  expectWay();
  // White times the tint is the tint itself, so the expected colour can be read straight from the
  // line that set it.
  expectColor(shown({0, 0}), {0.2f, 0.8f, 0.4f, 1}, "white tinted");
  s.color.a = 0.5f;
  world->frame(1.0 / 60);
  // Over black, an alpha of 0.5 halves each channel: 0.8 becomes 0.4.
  expectColor(shown({0, 0}), {0.1f, 0.4f, 0.2f, 1}, "half transparent over black");
}

TEST_P(DrawnEitherWay, TextureOffsetWrapsThePictureInsideItsFrame) {
  // The pivot is the bottom-left corner, so this position centres the 2 × 1 picture on the screen,
  // with x from -1 to 1.
  Sprite& s = sprite("halves.svg", {-1, -0.5f});
  turn(s);
  s.textureOffset = {0.5f, 0};
  world->frame(1.0 / 60);
  expectWay();
  // The point -0.5 is a quarter of the way across, and the offset moves it to 0.75, in the blue
  // half. The point 0.5 goes from 0.75 to 1.25, which wraps to 0.25 in the red half.
  expectColor(shown({-0.5f, 0}), {0, 0, 1, 1}, "the blue half has moved to the start");
  expectColor(shown({0.5f, 0}), {1, 0, 0, 1}, "the red half wrapped round to the end");
}

// Each quarter shows where the picture's placement puts it, cut at the screen's
// edges; the cases run off different edges, mirrored every way.
struct PlacementCase {
  const char* name;
  Vec2 position;
  float rotation;
  Vec2 scale;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

// The picture reaches from -0.5 to 1.5 around its pivot, and the screen shows x from -2 to 2 and y
// from -1 to 1. OffTopRight thus covers x 0.5 to 2.5 and y -0.3 to 1.7, and is cut on two sides. A
// half turn must look the same as mirroring both ways, and ShrunkInside is not cut at all.
const PlacementCase placementCases[] = {
    {"OffTopRight", {1, 0.2f}, 0, {1, 1}},
    {"MirroredOffTopLeft", {-1, 0.2f}, 0, {-1, 1}},
    {"FlippedOffBottomRight", {1, -0.2f}, 0, {1, -1}},
    {"BothOffBottomLeft", {-1, -0.2f}, 0, {-1, -1}},
    {"HalfTurnOffBottomLeft", {-1, -0.2f}, 180, {1, 1}},
    {"ShrunkInside", {-0.3f, -0.4f}, 0, {0.6f, 0.6f}},
};

class PicturePlacement : public Drawing,
                         public ::testing::WithParamInterface<std::tuple<PlacementCase, Way>> {};

INSTANTIATE_TEST_SUITE_P(Cases, PicturePlacement,
                         ::testing::Combine(::testing::ValuesIn(placementCases), ::testing::ValuesIn(ways)),
                         [](const auto& tested) {
                           return std::string(std::get<0>(tested.param).name) + std::get<1>(tested.param).name;
                         });

TEST_P(PicturePlacement, EveryQuarterShowsWhereThePlacementPutsIt) {
  const auto& [c, way] = GetParam();
  Sprite& s = sprite("quarters.svg", c.position);
  s.transform().setLocalRotation(c.rotation + way.turn);
  s.transform().setLocalScale({c.scale.x, c.scale.y, 1});
  world->frame(1.0 / 60);
  // Mirrored and half-turned pictures still have to be copied. Only the extra degree may send them
  // through triangles.
  EXPECT_EQ(device->stats().copies, way.copied ? 1 : 0);
  const engine::Image image = device->capture();
  // Picture coordinates from the pivot: -0.5 to 1.5 both ways, quarters split at 0.5.
  const float margin = 0.08f / std::abs(c.scale.x);  // four pixels, clear of rounded and turned edges
  int checked = 0;
  for (int y = 2; y < image.height - 2; y += 3) {
    for (int x = 2; x < image.width - 2; x += 3) {
      // Works backwards from the centre of a pixel to the point of the picture it should show,
      // undoing scale, mirroring and rotation in one step. The expected colour then depends only
      // on the picture's layout.
      const Vec2 local = s.transform().inverseTransformPoint(camera->screenToWorld({x + 0.5f, y + 0.5f}));
      auto near = [&](float v, float edge) { return std::abs(v - edge) < margin; };
      if (near(local.x, -0.5f) || near(local.x, 0.5f) || near(local.x, 1.5f) || near(local.y, -0.5f) ||
          near(local.y, 0.5f) || near(local.y, 1.5f)) {
        continue;
      }
      const bool inside = local.x > -0.5f && local.x < 1.5f && local.y > -0.5f && local.y < 1.5f;
      // Local y grows upwards, so the top quarters are those above 0.5.
      const bool left = local.x < 0.5f, top = local.y > 0.5f;
      const Color expected = !inside     ? Color{0, 0, 0, 1}
                             : left      ? (top ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1})
                                         : (top ? Color{0, 1, 0, 1} : Color{1, 1, 1, 1});
      const Color actual = image.at(x, y);
      // An assertion, so the test stops at the first wrong pixel and does not report hundreds of
      // them.
      ASSERT_TRUE(std::abs(actual.r - expected.r) < 0.05f && std::abs(actual.g - expected.g) < 0.05f &&
                  std::abs(actual.b - expected.b) < 0.05f)
          << "pixel " << x << ", " << y << " (picture " << local.x << ", " << local.y << ") shows " << actual.r << " "
          << actual.g << " " << actual.b;
      ++checked;
    }
  }
  // Guards against a pass in which nearly every pixel was skipped. The grid has 66 × 32 = 2112
  // points before those close to an edge are left out.
  EXPECT_GT(checked, 500);
}

TEST_F(Drawing, UprightPicturesAreCopiedTurnedOnesShareABatch) {
  std::vector<Sprite*> sprites;
  for (int i = 0; i < 10; ++i) sprites.push_back(&sprite("square.svg", {-1.5f + 0.3f * i, 0}));
  world->frame(1.0 / 60);
  EXPECT_EQ(device->stats().copies, 10);
  EXPECT_EQ(device->stats().batches, 0);
  // The ten squares use one picture and follow each other in drawing order, so once turned they
  // fit in a single batch of 10 × 2 = 20 triangles.
  for (Sprite* s : sprites) s->transform().setLocalRotation(30);
  world->frame(1.0 / 60);
  EXPECT_EQ(device->stats().copies, 0);
  EXPECT_EQ(device->stats().batches, 1);
  EXPECT_EQ(device->stats().triangles, 20);
}

// Pictures are rasterised at the size drawn, for copies pixel for pixel, but
// not for every size a zoom passes through, and old sizes are let go.
TEST_F(Drawing, PicturesAreRasterisedAtTheSizeHeldNotAtEachStepOfAZoom) {
  sprite("square.svg", {0, 0});
  world->frame(1.0 / 60);
  EXPECT_EQ(device->stats().rasterised, 1);
  for (int i = 1; i <= 30; ++i) {  // 50 pixels a unit down to 40: a new size every frame
    camera->orthographicSize = 1 + 0.25f * static_cast<float>(i) / 30;
    world->frame(1.0 / 60);
  }
  EXPECT_EQ(device->stats().rasterised, 1) << "rasterised while zooming";
  world->runFrames(10, 1.0 / 60);
  EXPECT_EQ(device->stats().rasterised, 2) << "the size held is not rasterised";
  EXPECT_EQ(device->stats().kept, 2);
  world->runFrames(240, 1.0 / 60);
  EXPECT_EQ(device->stats().rasterised, 2);
  EXPECT_EQ(device->stats().kept, 1) << "the size before the zoom is still kept";
}

// A frame that starts with a solid picture over the whole screen skips the
// clear; one that then draws nothing still shows its background.
TEST_F(Drawing, TheBackgroundShowsOnceNothingCoversIt) {
  camera->backgroundColor = {1, 0, 0, 1};
  Sprite& cover = sprite("square.svg", {0, 0});
  cover.transform().setLocalScale({4.2f, 2.2f, 1});
  world->frame(1.0 / 60);
  expectColor(shown({-1.9f, 0.9f}), {1, 1, 1, 1}, "the picture over the whole screen");
  device->present();
  cover.setEnabled(false);
  world->frame(1.0 / 60);
  expectColor(shown({-1.9f, 0.9f}), {1, 0, 0, 1}, "the background once the picture is gone");
}

// Renders a small scene and compares it with the committed picture. Run with
// RAGDUEL_UPDATE_GOLDENS=1 (`make goldens`) to write the picture anew.
TEST_F(Drawing, SmallSceneMatchesTheGoldenImage) {
  camera->backgroundColor = {0.18f, 0.2f, 0.28f, 1};
  Sprite& back = sprite("square.svg", {0, 0}, -10);
  // Covers 3.6 × 1.6 of the 4 × 2 units on screen, so a strip of the camera's background stays
  // visible on every side.
  back.transform().setLocalScale({3.6f, 1.6f, 1});
  back.color = {0.35f, 0.42f, 0.55f, 1};
  Sprite& turned = sprite("halves.svg", {-1.6f, -0.7f}, 0);
  turned.transform().setLocalRotation(20);
  turned.transform().setLocalScale({0.8f, 0.8f, 1});
  Sprite& mirrored = sprite("halves.svg", {1.7f, -0.7f}, 1);
  // The negative scale makes the picture run left from its pivot, from x = 1.7 to 0.1.
  mirrored.transform().setLocalScale({-0.8f, 0.8f, 1});
  Sprite& ring = sprite("ring.svg", {0, 0.2f}, 2);
  ring.transform().setLocalScale({1.2f, 1.2f, 1});
  Sprite& faded = sprite("ring.svg", {0.5f, -0.3f}, 3);
  faded.color = {1, 1, 1, 0.5f};
  auto& line = world->createObject("line").addComponent<engine::Line>();
  line.points = {{-1.8f, 0.8f}, {-0.9f, 0.3f}, {-0.4f, 0.8f}};
  line.width = 0.12f;
  line.color = {0.95f, 0.95f, 0.85f, 1};
  line.sortingOrder = 4;
  GameObject& sparks = world->createObject("sparks");
  sparks.transform().setLocalPosition({1.2f, 0.4f});
  auto& burst = sparks.addComponent<engine::ParticleSystem>();
  burst.rate = 0;
  burst.bursts = {{0, 12}};
  // A fixed seed together with the fixed frame time below makes the particles land in the same
  // places on each run. Without that they could not be compared with a stored picture.
  burst.seed = 7;
  burst.speedMin = burst.speedMax = 1.5f;
  burst.startColor = {1, 0.8f, 0.2f, 1};
  burst.endColor = {1, 0.3f, 0.2f, 0};
  burst.sortingOrder = 5;
  burst.play();
  world->runFrames(10, 1.0 / 60);
  const engine::Image actual = device->capture();

  const std::filesystem::path golden = std::filesystem::path(RAGDUEL_GOLDEN_DIR) / "small_scene.png";
  // Only the presence of the variable counts, so setting it to 0 also rewrites the picture. The
  // test then ends as skipped, because nothing was compared.
  if (std::getenv("RAGDUEL_UPDATE_GOLDENS")) {
    engine::writePng(actual, golden);
    GTEST_SKIP() << "wrote " << golden;
  }
  const engine::Image expected = engine::readPng(golden);
  // The sizes must match before the loop, which uses the length of one image to index into both.
  ASSERT_EQ(actual.width, expected.width);
  ASSERT_EQ(actual.height, expected.height);
  // Tolerance: a channel may differ by 3 of 255; at most 0.5% of the pixels may differ by more
  // (edge pixels of anti-aliased shapes).
  int differing = 0;
  // Four bytes make a pixel, and alpha, the last of them, is left out. The break counts a pixel
  // once however many of its channels differ.
  for (size_t i = 0; i < actual.rgba.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c) {
      if (std::abs(int(actual.rgba[i + c]) - int(expected.rgba[i + c])) > 3) {
        ++differing;
        break;
      }
    }
  }
  // For 200 × 100 pixels the limit is 100.
  EXPECT_LE(differing, actual.width * actual.height / 200) << differing << " pixels differ from " << golden;
}

}  // namespace
