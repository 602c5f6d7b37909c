// Touches sampled at the start of a frame, pointers and gamepads translated
// into touches and keys, and double presses.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/platform/input_events.h"

using engine::GamepadButton;
using engine::Input;
using engine::InputEvent;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;
using Kind = InputEvent::Kind;

namespace {

constexpr double Frame = 1.0 / 60.0;

// "0:Began 1:Moved": the touches of the frame, in order.
std::string phases(const Input& input) {
  // Indexed by the phase's number, so the order must match that of TouchPhase.
  static constexpr const char* names[] = {"Began", "Moved", "Stationary", "Ended"};
  std::string text;
  for (const engine::Touch& t : input.touches()) {
    if (!text.empty()) text += ' ';
    text += std::to_string(t.id) + ':' + names[static_cast<int>(t.phase)];
  }
  return text;
}

struct Step {
  std::function<void(Input&)> between;  // fed before the frame
  std::string seen;
};

TEST(Touches, PhasesAcrossFrames) {
  // Three rows hold the less obvious rules. A touch that goes down and up between two frames still
  // shows for two, Began and then Ended, so a quick tap isn't lost. One lifted and put down again
  // shows twice in a single frame under the same id. A move to where the touch already is, (20,
  // 10) twice, counts as Stationary.
  const std::vector<std::pair<std::string, std::vector<Step>>> cases = {
      {"held still",
       {{[](Input& i) { i.touchDown(0, {10, 10}); }, "0:Began"},
        {[](Input&) {}, "0:Stationary"},
        {[](Input&) {}, "0:Stationary"},
        {[](Input& i) { i.touchUp(0, {10, 10}); }, "0:Ended"},
        {[](Input&) {}, ""}}},
      {"moved, then still",
       {{[](Input& i) { i.touchDown(0, {10, 10}); }, "0:Began"},
        {[](Input& i) { i.touchMove(0, {20, 10}); }, "0:Moved"},
        {[](Input&) {}, "0:Stationary"},
        {[](Input& i) { i.touchMove(0, {20, 10}); }, "0:Stationary"}}},
      {"down and up between two frames",
       {{[](Input& i) { i.touchDown(0, {10, 10}); i.touchUp(0, {12, 10}); }, "0:Began"},
        {[](Input&) {}, "0:Ended"},
        {[](Input&) {}, ""}}},
      {"two fingers, the first lifted while the second moves",
       {{[](Input& i) { i.touchDown(0, {10, 10}); }, "0:Began"},
        {[](Input& i) { i.touchDown(1, {900, 10}); }, "0:Stationary 1:Began"},
        {[](Input& i) { i.touchUp(0, {10, 10}); i.touchMove(1, {800, 10}); }, "0:Ended 1:Moved"},
        {[](Input&) {}, "1:Stationary"},
        {[](Input& i) { i.touchDown(0, {5, 5}); }, "1:Stationary 0:Began"}}},
      {"lifted and put down again between two frames",
       {{[](Input& i) { i.touchDown(0, {10, 10}); }, "0:Began"},
        {[](Input& i) { i.touchUp(0, {10, 10}); i.touchDown(0, {30, 30}); }, "0:Ended 0:Began"},
        {[](Input&) {}, "0:Stationary"}}},
      {"moves and lifts of a touch never down are ignored",
       {{[](Input& i) { i.touchMove(3, {10, 10}); i.touchUp(3, {10, 10}); }, ""}}},
  };
  for (const auto& [name, steps] : cases) {
    engine::World world;
    Input& input = Input::of(world);
    for (size_t n = 0; n < steps.size(); ++n) {
      steps[n].between(input);
      world.frame(Frame);
      EXPECT_EQ(phases(input), steps[n].seen) << name << ", frame " << n;
    }
  }
}

// Pixels count y down from the top and the viewport counts it up from the bottom: (320, 180) in
// 1280 x 720 gives x = 320 / 1280 = 0.25 and y = 1 - 180 / 720 = 0.75.
TEST(Touches, KeepTheirLatestPositionInPixelsAndViewportUnits) {
  struct Case {
    int width, height;
    Vec2 pixels, viewport;
  };
  const std::vector<Case> cases = {
      {1280, 720, {0, 0}, {0, 1}},
      {1280, 720, {1280, 720}, {1, 0}},
      {1280, 720, {320, 180}, {0.25f, 0.75f}},
      {720, 1280, {360, 960}, {0.5f, 0.25f}},
      {2560, 1440, {640, 1080}, {0.25f, 0.25f}},
  };
  for (const Case& c : cases) {
    engine::World world;
    Input& input = Input::of(world);
    input.setScreenSize(c.width, c.height);
    // Down at one place and moved before the frame runs, so the touch must carry the later
    // position even in the frame it begins.
    input.touchDown(0, {1, 1});
    input.touchMove(0, c.pixels);
    world.frame(Frame);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).position, c.pixels);
    EXPECT_FLOAT_EQ(input.touch(0).viewport.x, c.viewport.x) << c.width << 'x' << c.height;
    EXPECT_FLOAT_EQ(input.touch(0).viewport.y, c.viewport.y) << c.width << 'x' << c.height;
  }
}

// Positions are fractions of the window, not pixels. The device number is the same for each event
// built here, so fingers are told apart by their finger number alone.
InputEvent pointer(Kind kind, Vec2 at, std::int64_t finger = 0, bool synthesised = false) {
  InputEvent e{kind};
  e.device = 7;
  e.finger = finger;
  e.at = at;
  e.synthesised = synthesised;
  return e;
}

TEST(PointerTranslation, TheMouseIsTouchZeroInOutputPixels) {
  engine::World world;
  Input& input = Input::of(world);
  // Fractions are multiplied by this size, not by the points: (0.25, 0.5) becomes (400, 600),
  // where points would give (200, 300).
  input.setScreenSize(1600, 1200);  // a high-density window of 800 x 600 points
  engine::InputTranslator translator;
  translator.apply(pointer(Kind::MouseMove, {0.5f, 0.5f}), input);  // button up: no touch
  world.frame(Frame);
  EXPECT_EQ(input.touchCount(), 0);

  translator.apply(pointer(Kind::MouseDown, {0.25f, 0.5f}), input);
  world.frame(Frame);
  ASSERT_EQ(phases(input), "0:Began");
  EXPECT_EQ(input.touch(0).position, (Vec2{400, 600}));
  EXPECT_EQ(input.touch(0).viewport, (Vec2{0.25f, 0.5f}));

  translator.apply(pointer(Kind::MouseMove, {0.5f, 0.5f}), input);
  world.frame(Frame);
  EXPECT_EQ(phases(input), "0:Moved");
  EXPECT_EQ(input.touch(0).position, (Vec2{800, 600}));

  translator.apply(pointer(Kind::MouseUp, {0.5f, 0.5f}), input);
  world.frame(Frame);
  EXPECT_EQ(phases(input), "0:Ended");
}

// The copy carries the synthesised flag, whichever of the two kinds came first, and must add
// nothing. Were it taken as a touch of its own, phases() would list more than the one "0:Began".
TEST(PointerTranslation, EachPhysicalTouchComesOnce) {
  // The platform may send a touch again as the mouse, or a click again as a touch.
  const std::vector<std::pair<std::string, std::vector<InputEvent>>> cases = {
      {"finger, and the mouse made from it",
       {pointer(Kind::FingerDown, {0.1f, 0.1f}), pointer(Kind::MouseDown, {0.1f, 0.1f}, 0, true)}},
      {"mouse, and the finger made from it",
       {pointer(Kind::MouseDown, {0.1f, 0.1f}), pointer(Kind::FingerDown, {0.1f, 0.1f}, 0, true)}},
  };
  for (const auto& [name, events] : cases) {
    engine::World world;
    Input& input = Input::of(world);
    engine::InputTranslator translator;
    for (const InputEvent& e : events) translator.apply(e, input);
    world.frame(Frame);
    EXPECT_EQ(phases(input), "0:Began") << name;
  }
}

// The platform's finger numbers 101 and 102 become ids 0 and 1. When 101 lifts, id 0 is free
// again, so 103 gets 0 and not 2.
TEST(PointerTranslation, FingersTakeTheLowestFreeId) {
  engine::World world;
  Input& input = Input::of(world);
  engine::InputTranslator translator;
  translator.apply(pointer(Kind::FingerDown, {0.1f, 0.5f}, 101), input);
  translator.apply(pointer(Kind::FingerDown, {0.9f, 0.5f}, 102), input);
  world.frame(Frame);
  EXPECT_EQ(phases(input), "0:Began 1:Began");

  translator.apply(pointer(Kind::FingerUp, {0.1f, 0.5f}, 101), input);
  translator.apply(pointer(Kind::FingerMove, {0.8f, 0.5f}, 102), input);
  world.frame(Frame);
  EXPECT_EQ(phases(input), "0:Ended 1:Moved");

  translator.apply(pointer(Kind::FingerDown, {0.2f, 0.5f}, 103), input);
  world.frame(Frame);
  // Touches are listed by when they came down, not by id, so 1 stands before the new 0.
  EXPECT_EQ(phases(input), "1:Stationary 0:Began");
}

InputEvent pad(Kind kind, std::int64_t device, GamepadButton button = GamepadButton::Other, float stickX = 0) {
  InputEvent e{kind};
  e.device = device;
  e.button = button;
  e.stickX = stickX;
  return e;
}

TEST(GamepadTranslation, HoldsAndPressesTheKeyboardsKeys) {
  struct Case {
    std::string name;
    std::vector<InputEvent> events;
    // The first three are the keys still held after the frame; the last two tell whether a key was
    // pressed twice, which is how X and B act without leaving a key held.
    bool left, right, space, leftTwice, rightTwice;
  };
  // The stick starts to count as pressed somewhere between 0.2 and 0.9 off centre. A key stays
  // held as long as one source holds it: the d-pad's release leaves the stick's hold, and pad 0's
  // release leaves pad 1's. Unplugging drops both the stick and the button of that pad.
  const std::vector<Case> cases = {
      {"stick left", {pad(Kind::PadStick, 0, {}, -0.9f)}, true, false, false, false, false},
      {"stick right", {pad(Kind::PadStick, 0, {}, 0.9f)}, false, true, false, false, false},
      {"stick barely off centre", {pad(Kind::PadStick, 0, {}, -0.2f)}, false, false, false, false, false},
      {"d-pad left", {pad(Kind::PadDown, 0, GamepadButton::DpadLeft)}, true, false, false, false, false},
      {"d-pad right", {pad(Kind::PadDown, 0, GamepadButton::DpadRight)}, false, true, false, false, false},
      {"A splits", {pad(Kind::PadDown, 0, GamepadButton::A)}, false, false, true, false, false},
      {"X is the left special", {pad(Kind::PadDown, 0, GamepadButton::X)}, false, false, false, true, false},
      {"B is the right special", {pad(Kind::PadDown, 0, GamepadButton::B)}, false, false, false, false, true},
      {"d-pad let go while the stick still holds",
       {pad(Kind::PadStick, 0, {}, -1), pad(Kind::PadDown, 0, GamepadButton::DpadLeft),
        pad(Kind::PadUp, 0, GamepadButton::DpadLeft)},
       true, false, false, false, false},
      {"one pad lets go, the other still holds",
       {pad(Kind::PadDown, 0, GamepadButton::DpadLeft), pad(Kind::PadDown, 1, GamepadButton::DpadLeft),
        pad(Kind::PadUp, 0, GamepadButton::DpadLeft)},
       true, false, false, false, false},
      {"unplugged while held",
       {pad(Kind::PadStick, 0, {}, 1), pad(Kind::PadDown, 0, GamepadButton::A), pad(Kind::PadGone, 0)},
       false, false, false, false, false},
  };
  for (const Case& c : cases) {
    engine::World world;
    Input& input = Input::of(world);
    engine::InputTranslator translator;
    for (const InputEvent& e : c.events) translator.apply(e, input);
    world.frame(Frame);
    EXPECT_EQ(input.isHeld(Key::Left), c.left) << c.name;
    EXPECT_EQ(input.isHeld(Key::Right), c.right) << c.name;
    EXPECT_EQ(input.isHeld(Key::Space), c.space) << c.name;
    EXPECT_EQ(input.wentDownTwice(Key::Left), c.leftTwice) << c.name;
    EXPECT_EQ(input.wentDownTwice(Key::Right), c.rightTwice) << c.name;
  }
}

// The keyboard presses Left first, and the stick's return to 0 takes back just the pad's own hold.
// If that released the key outright, isHeld would be false here.
TEST(GamepadTranslation, AKeyHeldOnTheKeyboardOutlivesThePadLettingGo) {
  engine::World world;
  Input& input = Input::of(world);
  engine::InputTranslator translator;
  InputEvent keyDown{Kind::KeyDown};
  keyDown.key = Key::Left;
  translator.apply(keyDown, input);
  translator.apply(pad(Kind::PadStick, 0, {}, -1), input);
  translator.apply(pad(Kind::PadStick, 0, {}, 0), input);
  world.frame(Frame);
  EXPECT_TRUE(input.isHeld(Key::Left));
  EXPECT_TRUE(input.wentDown(Key::Left));
}

TEST(InputTranslation, GoingToTheBackgroundLetsGoOfEverything) {
  engine::World world;
  Input& input = Input::of(world);
  input.setScreenSize(100, 100);
  engine::InputTranslator translator;
  translator.apply(pointer(Kind::FingerDown, {0.1f, 0.1f}, 1), input);
  // Moves the finger away from where it landed, so the position at the end tells the last place,
  // (0.25 * 100, 0.125 * 100) = (25, 12.5), from the first, (10, 10).
  translator.apply(pointer(Kind::FingerMove, {0.25f, 0.125f}, 1), input);
  translator.apply(pad(Kind::PadStick, 0, {}, -1), input);
  InputEvent keyDown{Kind::KeyDown};
  keyDown.key = Key::Right;
  translator.apply(keyDown, input);
  // This frame has to run first: a touch let go before its first frame would show Began next, not
  // Ended.
  world.frame(Frame);

  // No lift or release event arrives here, so the call itself has to end the finger, the stick's
  // Left and the keyboard's Right.
  translator.letGoOfEverything(input);
  world.frame(Frame);
  EXPECT_EQ(phases(input), "0:Ended");
  EXPECT_EQ(input.touch(0).position, (Vec2{25, 12.5f}));
  EXPECT_FALSE(input.isHeld(Key::Left));
  EXPECT_FALSE(input.isHeld(Key::Right));

  // Back in front, the same finger and stick start afresh.
  translator.apply(pointer(Kind::FingerDown, {0.5f, 0.5f}, 1), input);
  // The stick sends the same -1 as before. It gives a new press because the earlier hold was
  // forgotten; otherwise nothing would have changed.
  translator.apply(pad(Kind::PadStick, 0, {}, -1), input);
  world.frame(Frame);
  EXPECT_EQ(phases(input), "0:Began");
  EXPECT_TRUE(input.wentDown(Key::Left));
}

TEST(Keys, APressSoonAfterTheLastIsADoublePress) {
  struct Case {
    std::string name;
    std::vector<int> pressFrames;  // frames of 0.1 s before which the key is pressed and released
    std::vector<int> twiceFrames;
  };
  // Presses 0.2 s apart pair up and 0.7 s apart do not. A press that completes a pair can't begin
  // another: at frames 0, 1, 2, 3 the press at 1 pairs with 0, 2 starts over and 3 pairs with 2,
  // giving {1, 3}.
  const std::vector<Case> cases = {
      {"two presses 0.2 s apart", {0, 2}, {2}},
      {"two presses 0.7 s apart", {0, 7}, {}},
      {"a third quick press starts over", {0, 1, 2, 3}, {1, 3}},
      {"two presses between two frames", {4, 4}, {4}},
  };
  for (const Case& c : cases) {
    engine::World world;
    Input& input = Input::of(world);
    std::vector<int> twice;
    for (int frame = 0; frame < 8; ++frame) {
      // Walks the whole list each time, so a frame listed twice, as in {4, 4}, gets two presses
      // before it runs.
      for (int f : c.pressFrames) {
        if (f != frame) continue;
        input.press(Key::Left);
        input.release(Key::Left);
      }
      world.frame(0.1);
      if (input.wentDownTwice(Key::Left)) twice.push_back(frame);
    }
    EXPECT_EQ(twice, c.twiceFrames) << c.name;
  }
}

}  // namespace
