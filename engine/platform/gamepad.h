#pragma once
// The gamepads plugged in, opened as they come and closed as they go, so
// their events reach the window's loop.

#include <memory>

union SDL_Event;

namespace engine {

class Gamepads {
public:
  Gamepads();  // SDL announces the gamepads already plugged in as added ones
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  void handle(const SDL_Event& event);  // plugging and unplugging

private:
  struct Open;
  std::unique_ptr<Open> open_;
};

}  // namespace engine
