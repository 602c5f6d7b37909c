/*
 * Turns platform events into calls on Input, judging each against what earlier ones left. A
 * pointer gets a touch id when it goes down and keeps it until it lifts. Keyboard keys and a
 * gamepad's held controls meet in one list of holders, which presses a key when its first holder
 * arrives and releases it when the last one leaves.
 */
#include "engine/platform/input_events.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float StickDeadZone = 0.5f;

bool isPointer(InputEvent::Kind kind) {
  return kind >= InputEvent::Kind::MouseDown && kind <= InputEvent::Kind::FingerUp;
}

bool isPad(InputEvent::Kind kind) { return kind >= InputEvent::Kind::PadDown; }

}  // namespace

void InputTranslator::apply(const InputEvent& event, Input& input) {
  if (isPointer(event.kind)) {
    applyPointer(event, input);
  } else if (isPad(event.kind)) {
    applyPad(event, input);
  } else {
    hold(event.key, Keyboard, event.kind == InputEvent::Kind::KeyDown, input);
  }
}

void InputTranslator::applyPointer(const InputEvent& event, Input& input) {
  // Each physical touch or click comes once: what the platform made from the
  // other kind of pointer is dropped.
  if (event.synthesised) return;
  using Kind = InputEvent::Kind;
  const bool mouse = event.kind <= Kind::MouseUp;
  // The mouse takes zeros for device and finger, so its events match one entry, and the flag keeps
  // it apart from a finger numbered 0. The touch id and pixels here are placeholders that the
  // comparison ignores.
  const Pointer key{mouse, mouse ? 0 : event.device, mouse ? 0 : event.finger, 0, {}};
  const Vec2 pixels{event.at.x * static_cast<float>(input.screenWidth()),
                    event.at.y * static_cast<float>(input.screenHeight())};
  const auto found = std::find(pointers_.begin(), pointers_.end(), key);
  if (event.kind == Kind::MouseDown || event.kind == Kind::FingerDown) {
    // A second down without a lift keeps the touch it already has.
    if (found != pointers_.end()) return;
    pointers_.push_back({key.mouse, key.device, key.finger, freeTouchId(), pixels});
    input.touchDown(pointers_.back().touch, pixels);
    return;
  }
  if (found == pointers_.end()) return;  // the mouse moving with its button up
  if (event.kind == Kind::MouseMove || event.kind == Kind::FingerMove) {
    input.touchMove(found->touch, pixels);
    // Remembered for letGoOfEverything, which has no event to take a position from.
    found->pixels = pixels;
    return;
  }
  input.touchUp(found->touch, pixels);
  pointers_.erase(found);
}

void InputTranslator::letGoOfEverything(Input& input) {
  for (const Pointer& pointer : pointers_) input.touchUp(pointer.touch, pointer.pixels);
  pointers_.clear();
  for (const Holder& holder : holders_) input.release(holder.key);
  holders_.clear();
  pads_.clear();
}

// The lowest id not down: the mouse, or a phone's first finger, is touch 0.
int InputTranslator::freeTouchId() const {
  // With touches 0, 1 and 2 down, lifting 1 makes 1 the next id given out, while 0 and 2 keep
  // theirs.
  int id = 0;
  while (std::any_of(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.touch == id; })) ++id;
  return id;
}

InputTranslator::Pad& InputTranslator::pad(std::int64_t device) {
  const auto found = std::find_if(pads_.begin(), pads_.end(), [device](const Pad& p) { return p.device == device; });
  if (found != pads_.end()) return *found;
  return pads_.emplace_back(Pad{device});
}

void InputTranslator::applyPad(const InputEvent& event, Input& input) {
  using Kind = InputEvent::Kind;
  // A pad is added by its first event, whatever that is, so the erase below finds an entry even
  // for a pad that did nothing before it went.
  Pad& state = pad(event.device);
  const bool down = event.kind == Kind::PadDown;
  switch (event.kind) {
    case Kind::PadStick: state.stickX = event.stickX; break;
    case Kind::PadGone: break;
    default:
      switch (event.button) {
        case GamepadButton::DpadLeft: state.left = down; break;
        case GamepadButton::DpadRight: state.right = down; break;
        case GamepadButton::A: state.a = down; break;
        // The specials are the double presses of the walking keys.
        case GamepadButton::X: if (down) input.pressTwice(Key::Left); break;
        case GamepadButton::B: if (down) input.pressTwice(Key::Right); break;
        default: break;
      }
  }
  const bool plugged = event.kind != Kind::PadGone;
  // Runs before the erase: the pad's holds must end while its state still exists, or its keys
  // would stay down.
  holdPadKeys(state, plugged, input);
  if (!plugged) pads_.erase(std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.device == event.device; }));
}

void InputTranslator::holdPadKeys(const Pad& pad, bool plugged, Input& input) {
  // The d-pad and the stick share one hold per pad, so centring the stick keeps Left down while
  // the d-pad is still pressed. A stick at exactly -0.5 doesn't count; -0.6 does.
  hold(Key::Left, pad.device, plugged && (pad.left || pad.stickX < -StickDeadZone), input);
  hold(Key::Right, pad.device, plugged && (pad.right || pad.stickX > StickDeadZone), input);
  hold(Key::Space, pad.device, plugged && pad.a, input);
}

// Safe to call again with an unchanged state, as only the change between nobody and somebody
// holding the key reaches Input. If the keyboard and pad 0 both hold Left, Input sees one press,
// and the release comes when the second lets go. A repeated key down is likewise no new press.
void InputTranslator::hold(Key key, std::int64_t source, bool held, Input& input) {
  if (key == Key::Count) return;
  const Holder holder{key, source};
  const auto found = std::find(holders_.begin(), holders_.end(), holder);
  const bool anyBefore = std::any_of(holders_.begin(), holders_.end(), [key](const Holder& h) { return h.key == key; });
  if (held && found == holders_.end()) holders_.push_back(holder);
  if (!held && found != holders_.end()) holders_.erase(found);
  const bool anyAfter = std::any_of(holders_.begin(), holders_.end(), [key](const Holder& h) { return h.key == key; });
  if (anyAfter && !anyBefore) input.press(key);
  if (!anyAfter && anyBefore) input.release(key);
}

}  // namespace engine
