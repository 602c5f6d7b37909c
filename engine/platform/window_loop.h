#pragma once
// The interactive run: a window, its events and a frame per display refresh.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FrameSystem;
class RenderDevice;
class World;

struct WindowOptions {
  std::string title;
  int width = 1280;
  int height = 720;
  // Systems that draw with the window's device (the interface): made after the
  // world's draw system, so they draw above it, and gone before it.
  std::vector<std::function<std::unique_ptr<FrameSystem>(World&, RenderDevice&)>> drawingAfterWorld;
};

// Runs frames until the window is closed. The app's move to the background
// and back, and the request to quit, reach the world's components.
// Returns false (after logging why) when no window could be opened.
bool runWindowLoop(World& world, const WindowOptions& options);

}  // namespace engine
