#pragma once
// SDL's events as input events of our own (keys, the mouse, fingers, gamepads).

#include <optional>

#include "engine/platform/input_events.h"

union SDL_Event;

namespace engine {

// Asks SDL to send each physical touch or click once, not also as the other
// kind of pointer; the translation drops any that still come.
void sendPointersOnce();

// Nothing for events that are not input, or not input the game reads.
std::optional<InputEvent> inputEventOf(const SDL_Event& event);

}  // namespace engine
