#pragma once
// The interactive run: a window, its events and a frame per display refresh.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/input_events.h"

namespace engine {

class DrawSystem;
class FrameSystem;
class Gamepads;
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

// The window and the world's frames one at a time, for a host that owns the
// loop: a browser calls back once per display refresh and never lets a loop
// of ours run. The app's move to the background and back, and the request to
// quit, reach the world's components.
class WindowLoop {
public:
  // Throws std::runtime_error saying why no window could be opened.
  WindowLoop(World& world, const WindowOptions& options);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  // Takes the events that came in, runs one frame over the time since the
  // last and shows it. False once the window was asked to close: the world
  // has then been told it quits, and no more frames should run.
  bool step();

  // Frames a second the window's display shows.
  int refreshRate() const;
  long long frames() const { return frames_; }

private:
  void quit();

  World& world_;
  std::unique_ptr<RenderDevice> device_;
  std::unique_ptr<DrawSystem> drawing_;
  std::vector<std::unique_ptr<FrameSystem>> above_;  // gone before the draw system
  std::unique_ptr<Gamepads> gamepads_;  // opened once the video is
  InputTranslator translator_;
  unsigned long long opened_ = 0;
  unsigned long long last_ = 0;
  long long frames_ = 0;
  bool quit_ = false;
};

// Runs frames until the window is closed, each waiting out its share of the
// display's refresh. Returns false (after logging why) when no window could
// be opened.
bool runWindowLoop(World& world, const WindowOptions& options);

}  // namespace engine
