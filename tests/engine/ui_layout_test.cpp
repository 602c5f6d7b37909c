// Interface layout: the canvas scale at several screens, anchored rectangles
// on them, scale about the pivot, elements moved between parents, and the
// layout groups.

#include <gtest/gtest.h>

#include "engine/ui/layout_group.h"
#include "tests/engine/ui_scene.h"

using engine::Rect;
using engine::Vec2;
using testing_support::ElementSpec;
using testing_support::UiScene;

namespace {

// Compares rectangles worked out by hand with the ones the interface layout produces. A test
// builds a UiScene, adds elements or a layout group, then reads either a transform's rect(), in
// canvas units, or a node's screen(), in pixels with scale applied. nodeOf() supplies that node,
// so it needs a layout() first. The group tests share one fixture, and a test that changes a
// setting after a layout runs the layout again before it checks the result.
void expectRect(const Rect& actual, const Rect& expected, const std::string& what, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.width, expected.width, tolerance) << what;
  EXPECT_NEAR(actual.height, expected.height, tolerance) << what;
}

// Matches by address, not by name, so objects that share a name can't be confused. When no node
// matches it throws, which ends the test with the object's name in the message.
const engine::UiNode& nodeOf(const engine::UiSystem& ui, const engine::GameObject& object) {
  for (const engine::UiNode& node : ui.tree().nodes()) {
    if (node.object == &object) return node;
  }
  throw std::runtime_error("not laid out: " + object.name());
}

struct ScaleCase {
  Vec2 screen;
  float match;
  float scale;
};

TEST(UiCanvas, ScalesTheReferenceLayoutToTheScreen) {
  // Match 0 takes the width ratio and 1 the height ratio. At 2340x1080 these are 1.828 and 1.5,
  // and a match of 0.5 gives about 1.656, where a plain average would give 1.664; the tolerance is
  // tight enough to tell them apart.
  const ScaleCase cases[] = {
      {{1280, 720}, 0, 1},
      {{640, 360}, 0.5f, 0.5f},
      {{2340, 1080}, 0, 2340.0f / 1280},
      {{2340, 1080}, 1, 1.5f},
      {{2340, 1080}, 0.5f, std::sqrt(2340.0f / 1280 * 1.5f)},  // halfway in logarithms: the geometric mean
      {{1024, 768}, 0, 0.8f},
      {{1024, 768}, 1, 768.0f / 720},
  };
  for (const ScaleCase& c : cases) {
    EXPECT_NEAR(engine::UiCanvas::scaleFor(c.screen, {1280, 720}, c.match), c.scale, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

struct AnchorCase {
  const char* name;
  ElementSpec spec;
  // A plain function pointer, so the lambdas in the table can't capture anything and must work
  // from the canvas size alone.
  Rect (*expected)(Vec2 canvas);  // from the canvas size in canvas units
};

// Each element at each screen: where anchoring puts it, in canvas units and in pixels.
TEST(RectTransform, AnchorsPlaceElementsOnEveryScreen) {
  // An element's size is the span between its anchors plus the spec's size. The corner element has
  // its pivot, its own upper right, at (c.x - 20, c.y - 20), so at 200 by 80 it starts at (c.x -
  // 220, c.y - 100). The stretched one spans the canvas less 40, which leaves 20 on each side.
  const AnchorCase cases[] = {
      {"centred", {}, [](Vec2 c) { return Rect{c.x / 2 - 50, c.y / 2 - 50, 100, 100}; }},
      {"upper right corner", {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 80}},
       [](Vec2 c) { return Rect{c.x - 220, c.y - 100, 200, 80}; }},
      {"stretched with a margin", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
       [](Vec2 c) { return Rect{20, 20, c.x - 40, c.y - 40}; }},
      {"bottom strip", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 120}}, [](Vec2 c) { return Rect{0, 10, c.x, 120}; }},
      {"left column, pivot at its top", {{0, 0.25f}, {0, 0.75f}, {0, 1}, {30, 0}, {150, 0}},
       [](Vec2 c) { return Rect{30, c.y * 0.25f, 150, c.y * 0.5f}; }},
  };
  const Vec2 screens[] = {{1280, 720}, {2340, 1080}, {1024, 768}};
  for (Vec2 screen : screens) {
    // Match stays at its default of 0, so the scale follows the width and the canvas is 1280 units
    // wide on each of these screens. The height varies: about 591 units at 2340x1080 and 960 at
    // 1024x768.
    UiScene scene(screen);
    const float s = scene.canvas.scaleFactor();
    const Vec2 canvasSize = screen / s;
    for (const AnchorCase& c : cases) scene.element(c.name, c.spec);
    scene.ui.layout();
    for (const AnchorCase& c : cases) {
      const std::string what = std::string(c.name) + " at " + std::to_string(static_cast<int>(screen.x)) + "x" +
                               std::to_string(static_cast<int>(screen.y));
      const Rect expected = c.expected(canvasSize);
      engine::GameObject& object = *scene.world.find(c.name);
      expectRect(object.getComponent<engine::RectTransform>()->rect(), expected, what);
      // Node rectangles keep y counted upwards, unlike UiScene::pixels(), which flips it for
      // touches. The tolerance is wider because the scale can enlarge rounding errors too.
      expectRect(nodeOf(scene.ui, object).screen(), {expected.x * s, expected.y * s, expected.width * s, expected.height * s},
                 what + " in pixels", 0.05f);
    }
  }
}

TEST(RectTransform, ChildrenFollowTheirParentsRectangleAndScale) {
  UiScene scene;
  engine::RectTransform& parent = scene.element("parent", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}});
  // The parent covers 100..500 by 100..300, so a child hung from its upper right corner starts at
  // 500 - 50 and 300 - 20. The result is in canvas units, not relative to the parent.
  engine::RectTransform& child = scene.element("child", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 20}}, &parent.gameObject());
  expectRect(child.rect(), {450, 280, 50, 20}, "in the parent's upper right corner");

  // Halved about the parent's pivot (its lower-left corner): the child comes along.
  parent.gameObject().transform().setLocalScale({0.5f, 0.5f, 1});
  scene.ui.layout();
  expectRect(nodeOf(scene.ui, parent.gameObject()).screen(), {100, 100, 200, 100}, "parent");
  // The child's distance from the parent's pivot halves along with its size: 100 + (450 - 100) / 2
  // = 275 and 100 + (280 - 100) / 2 = 190.
  expectRect(nodeOf(scene.ui, child.gameObject()).screen(), {275, 190, 25, 10}, "child");
  expectRect(child.rect(), {450, 280, 50, 20}, "its rectangle is unscaled");
}

TEST(RectTransform, AnElementMovedToAnotherParentIsDrawnInItFromTheNextFrame) {
  UiScene scene;
  engine::RectTransform& left = scene.element("left", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}});
  engine::RectTransform& right = scene.element("right", {{0, 0}, {0, 0}, {0, 0}, {700, 100}, {200, 200}});
  right.gameObject().transform().setLocalScale({2, 2, 1});
  engine::RectTransform& child =
      scene.element("child", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}}, &left.gameObject());
  scene.frame();
  expectRect(nodeOf(scene.ui, child.gameObject()).screen(), {175, 175, 50, 50}, "in the middle of the left one");

  child.gameObject().setParent(&right.gameObject(), false);
  scene.frame();
  expectRect(nodeOf(scene.ui, child.gameObject()).screen(), {850, 250, 100, 100}, "in the right one, at its scale");
  EXPECT_EQ(scene.ui.tree().nodes().back().object, &child.gameObject()) << "drawn after its new parent";
}

// ---- layout groups ----

class UiLayoutGroups : public ::testing::Test {
protected:
  UiScene scene;
  // Must come after scene, which its initializer uses. With its lower-left corner at the canvas
  // origin, positions inside the group equal the canvas positions that rect() reports.
  engine::RectTransform& group = scene.element("group", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 300}});

  std::vector<engine::RectTransform*> children(std::initializer_list<Vec2> sizes) {
    std::vector<engine::RectTransform*> made;
    for (Vec2 size : sizes) {
      // Authored anywhere: the group moves them.
      made.push_back(&scene.element("c" + std::to_string(made.size()), {{0.3f, 0.2f}, {0.3f, 0.2f}, {0.2f, 0.7f}, {33, -7}, size},
                                    &group.gameObject()));
    }
    return made;
  }
};

TEST_F(UiLayoutGroups, AColumnStacksChildrenWithPaddingAndSpacing) {
  auto& column = group.gameObject().addComponent<engine::VerticalLayoutGroup>();
  // The order is left, right, top, bottom, as the inner area worked out below shows.
  column.padding = {10, 20, 30, 40};
  column.spacing = 5;
  column.childAlignment = engine::Alignment::UpperCenter;
  const auto c = children({{100, 50}, {200, 60}, {50, 20}});
  scene.world.createObject("hidden", &group.gameObject()).setActive(false);
  scene.ui.layout();
  // Inner area: x 10..380 (370 wide), top at 300 - 30 = 270; the block is 200 wide, centred.
  expectRect(c[0]->rect(), {10 + 85 + 50, 220, 100, 50}, "first: centred in the block");
  // Each child sits below the previous one by the spacing and its own height: 220 - 5 - 60 = 155,
  // then 155 - 5 - 20 = 130.
  expectRect(c[1]->rect(), {95, 155, 200, 60}, "second");
  expectRect(c[2]->rect(), {10 + 85 + 75, 130, 50, 20}, "third");
}

TEST_F(UiLayoutGroups, ARowAlignsItsBlockAndCanFillItsHeight) {
  auto& row = group.gameObject().addComponent<engine::HorizontalLayoutGroup>();
  row.spacing = 10;
  row.childAlignment = engine::Alignment::LowerRight;
  const auto c = children({{100, 50}, {80, 100}});
  scene.ui.layout();
  // The row is 100 + 10 + 80 = 190 wide, so it starts at 400 - 190 = 210 and the second child at
  // 210 + 110 = 320.
  expectRect(c[0]->rect(), {210, 0, 100, 50}, "lower right: the row ends at the right edge");
  expectRect(c[1]->rect(), {320, 0, 80, 100}, "second");

  row.fillCrossAxis = true;
  scene.ui.layout();
  expectRect(c[0]->rect(), {210, 0, 100, 300}, "filling the height");
}

TEST_F(UiLayoutGroups, AGridFillsRowsAndItsContentFitsThem) {
  auto& grid = group.gameObject().addComponent<engine::GridLayoutGroup>();
  grid.cellSize = {100, 40};
  grid.spacing = {20, 10};
  grid.padding = {10, 10, 10, 10};
  grid.fitToChildren = true;
  // The authored sizes of 1 by 1 must give way to the cell size.
  const auto c = children({{1, 1}, {1, 1}, {1, 1}, {1, 1}});
  scene.ui.layout();
  // 380 inner units take three columns of 100 with 20 between; four cells make two rows.
  const float height = 10 + 40 + 10 + 40 + 10;
  // A fourth column would need 460 units. The group shrinks from 300 to 110 high and, with its
  // pivot at the bottom, keeps its lower edge at 0.
  expectRect(group.rect(), {0, 0, 400, height}, "fitted to two rows");
  expectRect(c[0]->rect(), {10, height - 50, 100, 40}, "first cell");
  expectRect(c[2]->rect(), {250, height - 50, 100, 40}, "third cell ends the row");
  expectRect(c[3]->rect(), {10, 10, 100, 40}, "fourth starts the next");

  // A column count that is set replaces the one worked out from the width.
  grid.columns = 1;
  scene.ui.layout();
  expectRect(group.rect(), {0, 0, 400, 10 + 4 * 40 + 3 * 10 + 10}, "one column");
}

TEST_F(UiLayoutGroups, AFittedColumnGrowsDownFromItsTop) {
  // With the pivot at the top and placed at 300, the top edge stays put while the height changes:
  // four rows of 100 reach down to 300 - 400 = -100.
  group.pivot = {0, 1};
  group.anchoredPosition = {0, 300};
  auto& column = group.gameObject().addComponent<engine::VerticalLayoutGroup>();
  column.fitToChildren = true;
  column.fillCrossAxis = true;
  const auto c = children({{10, 100}, {10, 100}, {10, 100}, {10, 100}});
  scene.ui.layout();
  expectRect(group.rect(), {0, -100, 400, 400}, "taller than authored, top kept");
  expectRect(c[3]->rect(), {0, -100, 400, 100}, "the last row at the bottom, full width");
}

}  // namespace
