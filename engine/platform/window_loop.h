#pragma once
// The interactive run: a window, its events and a frame per display refresh.

#include <string>

namespace engine {

class World;

struct WindowOptions {
  std::string title;
  int width = 1280;
  int height = 720;
};

// Runs frames until the window is closed. The app's move to the background
// and back, and the request to quit, reach the world's components.
// Returns false (after logging why) when no window could be opened.
bool runWindowLoop(World& world, const WindowOptions& options);

}  // namespace engine
