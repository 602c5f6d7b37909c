// Interface input: which element a press reaches, the blocker, clicks that
// start and end on different buttons, pressed states per pointer, toggles
// and their groups, the selected object, dragged scroll views, and changes to
// the tree between frames.

#include <gtest/gtest.h>

#include "engine/ui/blocker.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_events.h"
#include "tests/engine/ui_scene.h"

using engine::Button;
using engine::GameObject;
using engine::Vec2;
using testing_support::UiScene;

namespace {

using Calls = std::vector<std::string>;

// A button at `centre` (canvas units), 200 × 100, that calls the log's "Hit".
Button& makeButton(UiScene& scene, const std::string& name, Vec2 centre, GameObject* parent = nullptr) {
  engine::RectTransform& rect = scene.panel(name, {{0, 0}, {0, 0}, {0.5f, 0.5f}, centre, {200, 100}}, parent);
  auto& b = rect.gameObject().addComponent<Button>();
  b.onClick.push_back({&scene.log->gameObject(), "Hit", {}});
  return b;
}

class UiInput : public ::testing::Test {
protected:
  UiScene scene;

  Button& button(const std::string& name, Vec2 centre, GameObject* parent = nullptr) {
    return makeButton(scene, name, centre, parent);
  }
  GameObject* hitAt(Vec2 canvasPoint) {
    scene.ui.layout();
    const float s = scene.canvas.scaleFactor();
    return scene.ui.tree().hit(canvasPoint * s);
  }
};

TEST_F(UiInput, APressReachesTheTopmostRaycastTarget) {
  scene.panel("below", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400}});
  // Covers 100 to 200 both ways, and the label after it 100 to 150. The point (120, 120) thus lies
  // in all three panels, and the label, though drawn last, must let the press through.
  engine::RectTransform& above = scene.panel("above", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 100}});
  engine::RectTransform& label = scene.panel("see-through", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 50}});
  label.gameObject().getComponent<engine::UiImage>()->raycastTarget = false;

  EXPECT_EQ(hitAt({120, 120}), &above.gameObject()) << "the later sibling is drawn on top";
  EXPECT_EQ(hitAt({50, 50})->name(), "below");
  EXPECT_EQ(hitAt({500, 500}), nullptr);
  above.gameObject().setActive(false);
  EXPECT_EQ(hitAt({120, 120})->name(), "below") << "an inactive element is not hit";

  // A canvas sorted higher is on top of one made later.
  GameObject& overlay = scene.world.createObject("overlay");
  // The first canvas still wins against 900 and loses to 1100 below, so the sorting order decides
  // before the order of creation does.
  overlay.addComponent<engine::UiCanvas>().sortingOrder = 900;
  // Anchors from corner to corner with no extra size stretch the panel over the whole canvas, so
  // it competes at any point.
  scene.panel("under the first canvas", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &overlay);
  EXPECT_EQ(hitAt({50, 50})->name(), "below");
  overlay.getComponent<engine::UiCanvas>()->sortingOrder = 1100;
  EXPECT_EQ(hitAt({50, 50})->name(), "under the first canvas");
}

TEST_F(UiInput, ATapClicksAndABlockerSwallowsEveryTouch) {
  button("play", {300, 300});
  scene.tap({300, 300});
  EXPECT_EQ(scene.log->calls, Calls{"hit"});

  // Wherever the blocker's own rectangle is, it takes the whole screen.
  engine::RectTransform& blocker = scene.element("blocker", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}});
  blocker.gameObject().addComponent<engine::Blocker>();
  scene.tap({300, 300});
  // A point outside both the button and the blocker's own small rectangle.
  scene.tap({1000, 600});
  EXPECT_EQ(scene.log->calls, Calls{"hit"});

  blocker.gameObject().setActive(false);
  scene.tap({300, 300});
  EXPECT_EQ(scene.log->calls, (Calls{"hit", "hit"}));
}

// The interface announces each click (the game plays its click sound on it),
// but not a press on a disabled button nor one that ends elsewhere.
TEST_F(UiInput, EachClickIsAnnouncedOnce) {
  Button& play = button("play", {300, 300});
  Button& locked = button("locked", {700, 300});
  locked.interactable = false;
  std::vector<std::string> announced;
  // The handler holds references to locals of this test, while the scene is a member that outlives
  // the body. It is therefore unsubscribed at the end, with the same `this` as its key.
  engine::UiEvents::of(scene.world).clicked.subscribe(this, [&](GameObject& o) { announced.push_back(o.name()); });
  scene.tap({300, 300});
  scene.tap({700, 300});
  // A press that starts on one button and ends on another must be announced for neither.
  scene.down(0, {300, 300});
  scene.frame();
  scene.up(0, {700, 300});
  scene.frame();
  EXPECT_EQ(announced, Calls{"play"});
  EXPECT_EQ(scene.log->calls, Calls{"hit"});
  EXPECT_TRUE(play.interactable);
  engine::UiEvents::of(scene.world).clicked.unsubscribe(this);
}

TEST_F(UiInput, APictureOverAButtonTakesThePressItself) {
  button("covered", {300, 300});
  // Covers 250 to 350 across and up, the middle of the button. The second tap at x = 380 is beyond
  // the card but still on the button, which reaches to 400.
  scene.panel("card", {{0, 0}, {0, 0}, {0, 0}, {250, 250}, {100, 100}});
  scene.tap({300, 300});
  EXPECT_TRUE(scene.log->calls.empty()) << "the press does not fall through to what is drawn below";
  scene.tap({380, 300});
  EXPECT_EQ(scene.log->calls, Calls{"hit"}) << "beside the card";
}

TEST_F(UiInput, APressThatEndsOnAnotherButtonClicksNeither) {
  button("a", {300, 300});
  button("b", {600, 300});
  scene.down(0, {300, 300});
  scene.frame();
  // Button a reaches from 200 to 400 across and b from 500 to 700, so this leaves the first and
  // stands on the second.
  scene.move(0, {600, 300});
  scene.frame();
  scene.up(0, {600, 300});
  scene.frame();
  EXPECT_TRUE(scene.log->calls.empty());

  // Leaving and coming back before the release still clicks.
  scene.down(0, {300, 300});
  scene.frame();
  scene.move(0, {600, 300});
  scene.frame();
  // Not the point where the press began, but inside the same button: coming back to the button is
  // enough.
  scene.move(0, {310, 290});
  scene.frame();
  scene.up(0, {310, 290});
  scene.frame();
  EXPECT_EQ(scene.log->calls, Calls{"hit"});
}

TEST_F(UiInput, EachPointerPressesOnItsOwnAndTheButtonShowsIt) {
  Button& b = button("both", {300, 300});
  // Finds the button's node in a fresh layout and gives its width as drawn. An object that is not
  // in the tree gives 0, which fails the checks below.
  const auto drawnWidth = [&] {
    scene.ui.layout();
    for (const engine::UiNode& node : scene.ui.tree().nodes()) {
      if (node.object == &b.gameObject()) return node.screen().width;
    }
    return 0.0f;
  };
  // Both fingers are on the same button, 50 units either side of its middle.
  scene.down(0, {250, 300});
  scene.down(1, {350, 300});
  scene.frame();
  EXPECT_TRUE(b.pressedBy(0) && b.pressedBy(1));
  EXPECT_TRUE(engine::UiEvents::of(scene.world).pressing(1)) << "the game can tell the interface has this touch";
  // 200 × 0.95 = 190.
  EXPECT_NEAR(drawnWidth(), 190, 1e-3f) << "pressed: drawn at 0.95";
  EXPECT_EQ(b.tint(), b.pressedColor);

  scene.up(0, {250, 300});
  scene.frame();
  EXPECT_TRUE(b.pressed()) << "the other finger still holds it";
  scene.up(1, {350, 300});
  scene.frame();
  EXPECT_FALSE(b.pressed());
  EXPECT_NEAR(drawnWidth(), 200, 1e-3f);
  EXPECT_EQ(scene.log->calls, (Calls{"hit", "hit"})) << "each pointer's press ends in its own click";

  b.interactable = false;
  scene.tap({300, 300});
  // The two calls are those from the fingers above; the tap adds no third.
  EXPECT_EQ(scene.log->calls.size(), 2u) << "a disabled button does not click";
  EXPECT_EQ(b.tint(), b.disabledColor);
}

TEST_F(UiInput, ThePressedButtonIsSelectedUntilAPressElsewhere) {
  Button& b = button("b", {300, 300});
  // Has no button on it. It covers 800 to 900 across and 0 to 100 up, so the tap at (850, 50)
  // lands on it and takes the selection away.
  scene.panel("backdrop", {{0, 0}, {0, 0}, {0, 0}, {800, 0}, {100, 100}});
  scene.tap({300, 300});
  EXPECT_EQ(engine::UiEvents::of(scene.world).selected(), &b.gameObject());
  scene.tap({850, 50});
  EXPECT_EQ(engine::UiEvents::of(scene.world).selected(), nullptr);
  engine::UiEvents::of(scene.world).setSelected(&b.gameObject());  // as keys moving between buttons would
  EXPECT_EQ(engine::UiEvents::of(scene.world).selected(), &b.gameObject());
  scene.tap({300, 300});
  // No frame runs after this, so the selection must already be gone once the destruction is asked
  // for.
  scene.world.destroy(b.gameObject());
  EXPECT_EQ(engine::UiEvents::of(scene.world).selected(), nullptr) << "gone with its object";
}

TEST_F(UiInput, ClickOperationPressesLikeAPointer) {
  Button& b = button("b", {300, 300});
  // Goes straight to the button's operation with no pointer involved. The second message finds the
  // button disabled, so one call is logged in all.
  scene.world.sendMessage(b.gameObject(), "Click");
  b.interactable = false;
  scene.world.sendMessage(b.gameObject(), "Click");
  EXPECT_EQ(scene.log->calls, Calls{"hit"});
}

// ---- the tree changing between frames ----

// A button at (300, 300); drawn after it, a see-through cover over it; an
// empty shelf from (600, 0); a blocker and a whole canvas above, both
// switched off.
// A frame has laid them out, and a tap clicked the button, before each change.
struct ChangingTree {
  UiScene scene;
  Button& play = makeButton(scene, "play", {300, 300});
  engine::UiImage& playPicture = *play.getComponent<engine::UiImage>();
  GameObject& cover = scene.panel("cover", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 300}, {300, 200}}).gameObject();
  engine::UiImage& coverPicture = *cover.getComponent<engine::UiImage>();
  GameObject& shelf = scene.element("shelf", {{0, 0}, {0, 0}, {0, 0}, {600, 0}, {400, 400}}).gameObject();
  engine::Blocker& blocker = scene.element("blocker", {}).gameObject().addComponent<engine::Blocker>();
  GameObject& overlay = scene.world.createObject("overlay");
  engine::UiCanvas& overlayCanvas = overlay.addComponent<engine::UiCanvas>();

  ChangingTree() {
    coverPicture.raycastTarget = false;
    blocker.setEnabled(false);
    scene.panel("curtain", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &overlay);
    overlayCanvas.setEnabled(false);
    scene.tap({300, 300});
    EXPECT_EQ(scene.log->calls, Calls{"hit"}) << "before the change";
    scene.log->calls.clear();
  }
};

struct TreeChange {
  const char* name;
  void (*change)(ChangingTree&);
  Calls calls;  // what a tap on the button calls right after
};

// The tree's make-up is kept from frame to frame; every change to it, and
// every switch, still counts from the next press.
TEST(UiTreeChanges, CountFromTheNextPress) {
  const TreeChange cases[] = {
      {"the button's picture removed", [](ChangingTree& t) { t.scene.world.destroy(t.playPicture); }, {}},
      {"the button destroyed", [](ChangingTree& t) { t.scene.world.destroy(t.play.gameObject()); }, {}},
      {"the button moved onto the shelf", [](ChangingTree& t) { t.play.gameObject().setParent(&t.shelf, false); }, {}},
      {"the cover takes presses and the button moves above it",
       [](ChangingTree& t) {
         t.coverPicture.raycastTarget = true;
         t.play.gameObject().setParent(nullptr, false);
         t.play.gameObject().setParent(&t.scene.canvasObject, false);
       },
       {"hit"}},
      {"a copy of the button put on top",
       [](ChangingTree& t) {
         GameObject& copy = t.scene.world.instantiate(t.play.gameObject(), &t.scene.canvasObject);
         copy.getComponent<Button>()->onClick = {{&t.scene.log->gameObject(), "Value", {engine::CallArg{true}}}};
       },
       {"on"}},
      {"the cover becomes a blocker", [](ChangingTree& t) { t.cover.addComponent<engine::Blocker>(); }, {}},
      {"the cover takes presses", [](ChangingTree& t) { t.coverPicture.raycastTarget = true; }, {}},
      {"the button's picture switched off", [](ChangingTree& t) { t.playPicture.setEnabled(false); }, {}},
      {"the blocker switched on", [](ChangingTree& t) { t.blocker.setEnabled(true); }, {}},
      {"the canvas above switched on", [](ChangingTree& t) { t.overlayCanvas.setEnabled(true); }, {}},
  };
  for (const TreeChange& c : cases) {
    SCOPED_TRACE(c.name);
    ChangingTree tree;
    c.change(tree);
    tree.scene.tap({300, 300});
    EXPECT_EQ(tree.scene.log->calls, c.calls);
  }
}

// ---- toggles ----

class UiToggles : public UiInput {
protected:
  engine::Toggle& toggle(const std::string& name, Vec2 centre, engine::ToggleGroup* group = nullptr) {
    engine::RectTransform& rect = scene.panel(name, {{0, 0}, {0, 0}, {0.5f, 0.5f}, centre, {100, 100}});
    // The mark is a child of the toggle's panel, so hiding it leaves the panel there to be
    // pressed.
    GameObject& mark = scene.panel(name + " mark", {}, &rect.gameObject()).gameObject();
    // Filled in before the object becomes active, as a loaded scene does.
    rect.gameObject().setActive(false);
    auto& t = rect.gameObject().addComponent<engine::Toggle>();
    t.checkmark = &mark;
    t.group = group;
    t.onValueChanged.push_back({&scene.log->gameObject(), "Value", {}});
    // The toggle becomes active with its fields set, and brings the mark into line with isOn at
    // once: the first test finds it hidden before any frame has run.
    rect.gameObject().setActive(true);
    return t;
  }
};

TEST_F(UiToggles, AClickFlipsItShowsTheCheckmarkAndSendsTheValue) {
  engine::Toggle& t = toggle("sound", {200, 200});
  GameObject& mark = *t.checkmark;
  EXPECT_FALSE(mark.activeSelf()) << "off: the mark hides from the start";
  scene.tap({200, 200});
  EXPECT_TRUE(t.isOn);
  EXPECT_TRUE(mark.activeSelf());
  scene.tap({200, 200});
  EXPECT_FALSE(t.isOn);
  EXPECT_EQ(scene.log->calls, (Calls{"on", "off"}));
}

TEST_F(UiToggles, AGroupKeepsOneOn) {
  GameObject& holder = scene.world.createObject("group");
  auto& group = holder.addComponent<engine::ToggleGroup>();
  engine::Toggle& a = toggle("a", {100, 100}, &group);
  engine::Toggle& b = toggle("b", {300, 100}, &group);
  engine::Toggle& c = toggle("c", {500, 100}, &group);
  // Gives the group a frame to settle which toggle is on.
  scene.frame();
  EXPECT_TRUE(a.isOn) << "none authored on: the first";
  // Drops whatever the group's first choice has logged, so that the calls checked below come from
  // the tap alone.
  scene.log->calls.clear();

  scene.tap({300, 100});
  EXPECT_TRUE(b.isOn);
  EXPECT_FALSE(a.isOn);
  EXPECT_FALSE(c.isOn);
  // The order counts: the toggle going off reports before the one coming on.
  EXPECT_EQ(scene.log->calls, (Calls{"off", "on"})) << "a went off as b came on";

  scene.tap({300, 100});
  EXPECT_TRUE(b.isOn) << "the one that is on stays on";
  // The same tap on the same toggle now turns it off, which leaves the group with none on.
  group.allowSwitchOff = true;
  scene.tap({300, 100});
  EXPECT_FALSE(group.anyOn());
}

// ---- scroll views ----

// A view 400 units tall, 200 above the canvas's bottom, showing a column of
// ten 100-unit rows, its top at the view's top.
class UiScroll : public UiInput {
protected:
  // These members build on each other in order: the content is a child of the view, and the scroll
  // component sits on the view. The view covers 200 to 600 up.
  engine::RectTransform& view = scene.panel("view", {{0, 0}, {0, 0}, {0, 0}, {0, 200}, {300, 400}});
  // Anchored along the view's top edge with its pivot at the top, so anchoredPosition.y is 0 at
  // rest and grows as the content moves up. Its height of 0 is left for the layout group to fit to
  // the rows.
  engine::RectTransform& content = scene.element("content", {{0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 0}}, &view.gameObject());
  engine::ScrollRect& scroll = view.gameObject().addComponent<engine::ScrollRect>();

  void SetUp() override {
    auto& column = content.gameObject().addComponent<engine::VerticalLayoutGroup>();
    column.fitToChildren = true;
    column.fillCrossAxis = true;
    // The positions given here do not matter, as the column places the rows. Ten rows of 100 make
    // 1000 units, 600 more than the view shows.
    for (int i = 0; i < 10; ++i) button("row" + std::to_string(i), {0, 0}, &content.gameObject());
    scroll.content = &content;
    // Off so that the content stays where the finger left it and drags can be checked exactly. The
    // test of gliding turns it on again.
    scroll.inertia = false;
    scene.frame();
  }
  // Moves in equal steps, one a frame. The last step has a fraction of exactly 1, so the finger is
  // already at `to` when it is lifted and the release adds no movement.
  void drag(Vec2 from, Vec2 to, int steps = 4) {
    scene.down(0, from);
    scene.frame();
    for (int i = 1; i <= steps; ++i) {
      scene.move(0, engine::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
      scene.frame();
    }
    scene.up(0, to);
    scene.frame();
  }
};

TEST_F(UiScroll, ADragMovesTheContentWithoutClickingWhatItStartedOn) {
  // The content follows the finger one to one: 450 - 250 = 200.
  drag({150, 250}, {150, 450});
  EXPECT_NEAR(content.anchoredPosition.y, 200, 1e-3f);
  EXPECT_NEAR(content.anchoredPosition.x, 0, 1e-3f) << "not scrolled sideways";
  EXPECT_TRUE(scene.log->calls.empty()) << "the row under the finger was not clicked";

  // With the content 200 up, a point 50 below the view's top is 250 down the column, which is on
  // row2.
  scene.tap({150, 550});
  EXPECT_EQ(scene.log->calls, Calls{"hit"}) << "a tap still clicks a row";
}

TEST_F(UiScroll, TheContentStaysOverTheView) {
  // The finger goes 1750 units, far past the view's edge. The content stops at 1000 - 400 = 600.
  drag({150, 250}, {150, 2000});
  EXPECT_NEAR(content.anchoredPosition.y, 600, 1e-3f) << "its bottom at the view's bottom";
  drag({150, 550}, {150, -2000});
  EXPECT_NEAR(content.anchoredPosition.y, 0, 1e-3f) << "its top at the view's top";
}

TEST_F(UiScroll, ItGlidesOnAfterTheReleaseAndSlowsDown) {
  scroll.inertia = true;
  drag({150, 250}, {150, 350});
  const float released = content.anchoredPosition.y;
  const float speed = scroll.velocity().y;
  // 25 units in a frame of 1/60 second would be 1500 units a second. Smoothing makes the measured
  // speed lag behind, so the bound is set well below.
  EXPECT_GT(speed, 500) << "100 units in four frames, smoothed";
  scene.frame();
  EXPECT_GT(content.anchoredPosition.y, released);
  for (int i = 0; i < 60; ++i) scene.frame();
  EXPECT_LT(scroll.velocity().y, speed * 0.2f) << "slower after a second";
  for (int i = 0; i < 600; ++i) scene.frame();
  // Compared with exactly 0: the speed must really come to rest and not just keep shrinking.
  EXPECT_EQ(scroll.velocity().y, 0) << "stopped";
  EXPECT_LE(content.anchoredPosition.y, 600 + 1e-3f) << "at the latest at the bottom";
}

TEST_F(UiScroll, ElasticContentSpringsBack) {
  scroll.elastic = true;
  scene.down(0, {150, 550});
  scene.frame();
  // Pulls the content 300 down while its top is already at the view's top. Without elasticity it
  // would stay at 0.
  scene.move(0, {150, 250});
  scene.frame();
  EXPECT_TRUE(scroll.dragging());
  const float pulled = content.anchoredPosition.y;
  EXPECT_LT(pulled, 0) << "past the top";
  EXPECT_GT(pulled, -300) << "by less than the finger went";
  scene.up(0, {150, 250});
  scene.frame();
  // Inertia is still off from SetUp, so the way back comes from the spring alone.
  for (int i = 0; i < 60; ++i) scene.frame();
  EXPECT_NEAR(content.anchoredPosition.y, 0, 1e-3f) << "back after a second";
}

TEST_F(UiScroll, RowsOutsideTheViewAreNotHit) {
  // Row0 hangs from the view's top at 600 and each row takes 100, so row3 covers 200 to 300 and is
  // the last one inside. Row4, from 100 to 200, lies under the second point but is cut off by the
  // view.
  EXPECT_EQ(hitAt({150, 250})->name(), "row3");
  EXPECT_EQ(hitAt({150, 150}), nullptr) << "row4 is there, below the view";
}

}  // namespace
