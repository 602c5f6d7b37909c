/*
 * Translates SDL events one at a time, keeping no state: the event type picks the case, and small
 * helpers map keys, buttons and positions to the engine's own forms. Positions leave here as
 * fractions of the window, to be scaled to pixels later by the translator. Events that carry
 * nothing for it come back as nullopt.
 */
#include "engine/platform/sdl_input_events.h"

#include <SDL.h>

namespace engine {

namespace {

Key keyOf(SDL_Scancode code) {
  // Both enums list the letters in a row, so the distance from A carries over: SDL_SCANCODE_C is 2
  // past A and gives Key::C.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  }
  // SDL puts 0 after 9, while Key starts its digits with Num0, so 0 can't share this offset and
  // has its own case below.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
  }
  switch (code) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    // Count stands for a key the game has no name for; the translator's hold ignores it.
    default: return Key::Count;
  }
}

GamepadButton buttonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    default: return GamepadButton::Other;
  }
}

// Mouse coordinates are the window's points; fingers come as 0..1 of it.
Vec2 windowFraction(Uint32 windowId, int x, int y) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  int w = 0, h = 0;
  if (window != nullptr) SDL_GetWindowSize(window, &w, &h);
  // The window may be gone or have no size, and the division below needs both sides above zero.
  if (w <= 0 || h <= 0) return {};
  // In a window 1280 points wide, x = 320 gives 0.25, which lands on pixel 640 if the drawable is
  // 2560 wide.
  return {static_cast<float>(x) / static_cast<float>(w), static_cast<float>(y) / static_cast<float>(h)};
}

InputEvent mouseEvent(InputEvent::Kind kind, Uint32 which, Uint32 windowId, int x, int y) {
  InputEvent e{kind};
  e.at = windowFraction(windowId, x, y);
  e.synthesised = which == SDL_TOUCH_MOUSEID;
  return e;
}

InputEvent fingerEvent(InputEvent::Kind kind, const SDL_TouchFingerEvent& finger) {
  InputEvent e{kind};
  e.device = finger.touchId;
  e.finger = finger.fingerId;
  e.at = {finger.x, finger.y};
  e.synthesised = finger.touchId == SDL_MOUSE_TOUCHID;
  return e;
}

}  // namespace

void sendPointersOnce() {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

std::optional<InputEvent> inputEventOf(const SDL_Event& event) {
  using Kind = InputEvent::Kind;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      InputEvent e{event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp};
      e.key = keyOf(event.key.keysym.scancode);
      return e;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Other buttons must not pass, since the event has no field to tell them from the left one.
      if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return mouseEvent(event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp, event.button.which,
                        event.button.windowID, event.button.x, event.button.y);
    case SDL_MOUSEMOTION:
      // Motion is sent with the button up too; the translator drops it when no mouse press is
      // open.
      return mouseEvent(Kind::MouseMove, event.motion.which, event.motion.windowID, event.motion.x, event.motion.y);
    case SDL_FINGERDOWN: return fingerEvent(Kind::FingerDown, event.tfinger);
    case SDL_FINGERMOTION: return fingerEvent(Kind::FingerMove, event.tfinger);
    case SDL_FINGERUP: return fingerEvent(Kind::FingerUp, event.tfinger);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      InputEvent e{event.type == SDL_CONTROLLERBUTTONDOWN ? Kind::PadDown : Kind::PadUp};
      e.device = event.cbutton.which;
      e.button = buttonOf(event.cbutton.button);
      return e;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return std::nullopt;
      InputEvent e{Kind::PadStick};
      e.device = event.caxis.which;
      // The translator's 0.5 threshold falls between raw values: 16383 gives just under 0.5 and
      // holds nothing, 16384 just over and holds Right.
      e.stickX = static_cast<float>(event.caxis.value) / 32767.0f;
      return e;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      InputEvent e{Kind::PadGone};
      // For a removal SDL gives the instance id, the same number the button and axis events carry,
      // so the translator finds the right pad.
      e.device = event.cdevice.which;
      return e;
    }
    default: return std::nullopt;
  }
}

}  // namespace engine
