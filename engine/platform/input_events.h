#pragma once
// The platform's input events in a form of our own, and their translation
// into Input: pointers (the mouse, fingers) become touches, gamepads hold and
// press the keyboard's keys. Free of SDL, so tests can feed any sequence.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/input.h"

namespace engine {

enum class GamepadButton : std::uint8_t { A, B, X, Y, DpadLeft, DpadRight, Other };

struct InputEvent {
  enum class Kind : std::uint8_t {  // in groups: the translation tells them apart by order
    KeyDown, KeyUp,
    MouseDown, MouseMove, MouseUp,     // the left button
    FingerDown, FingerMove, FingerUp,
    PadDown, PadUp, PadStick, PadGone  // a gamepad's button, its left stick, its unplugging
  };
  Kind kind = Kind::KeyDown;
  Key key = Key::Count;
  std::int64_t device = 0;  // the touch device, or the gamepad
  std::int64_t finger = 0;
  Vec2 at{};                // pointers: 0..1 of the window, y down
  // Made by the platform from the other kind of pointer (a mouse event from a
  // touch, or a touch from the mouse): the original comes too.
  bool synthesised = false;
  GamepadButton button = GamepadButton::Other;
  float stickX = 0;         // -1 (left) .. 1 (right)
};

// One per window: which pointer is which touch, and what each gamepad holds.
class InputTranslator {
public:
  void apply(const InputEvent& event, Input& input);
  // Going to the background may swallow the lifts and releases to come, so
  // everything down is let go of now.
  void letGoOfEverything(Input& input);

private:
  struct Pointer {
    bool mouse;
    std::int64_t device, finger;
    int touch;  // its id in Input
    Vec2 pixels;  // where it was last
    bool operator==(const Pointer& other) const {
      return mouse == other.mouse && device == other.device && finger == other.finger;
    }
  };
  struct Pad {
    std::int64_t device;
    float stickX = 0;
    bool left = false, right = false, a = false;
  };
  struct Holder {
    Key key;
    std::int64_t source;
    bool operator==(const Holder&) const = default;
  };
  static constexpr std::int64_t Keyboard = -1;  // gamepads are numbered from 0

  void applyPointer(const InputEvent& event, Input& input);
  void applyPad(const InputEvent& event, Input& input);
  Pad& pad(std::int64_t device);
  void holdPadKeys(const Pad& pad, bool plugged, Input& input);
  void hold(Key key, std::int64_t source, bool held, Input& input);
  int freeTouchId() const;

  std::vector<Pointer> pointers_;  // down now
  std::vector<Pad> pads_;
  std::vector<Holder> holders_;    // a key is held while anything holds it
};

}  // namespace engine
