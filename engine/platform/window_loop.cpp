#include "engine/platform/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/log/log.h"
#include "engine/core/world.h"
#include "engine/draw/draw_system.h"
#include "engine/draw/render_device.h"
#include "engine/platform/input.h"

namespace engine {

namespace {

Key keyOf(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  }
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
    default: return Key::Count;
  }
}

// SDL_Delay for the bulk, as it may overshoot by a millisecond; then yields
// up to the moment.
void waitUntil(Uint64 deadline) {
  const Uint64 ticksPerMillisecond = std::max<Uint64>(1, SDL_GetPerformanceFrequency() / 1000);
  for (Uint64 now = SDL_GetPerformanceCounter(); now < deadline; now = SDL_GetPerformanceCounter()) {
    const Uint64 milliseconds = (deadline - now) / ticksPerMillisecond;
    SDL_Delay(milliseconds > 1 ? static_cast<Uint32>(milliseconds - 1) : 0);
  }
}

}  // namespace

bool runWindowLoop(World& world, const WindowOptions& options) {
  std::unique_ptr<RenderDevice> device;
  try {
    device = std::make_unique<RenderDevice>(RenderDevice::Options{options.title, options.width, options.height, false});
  } catch (const std::exception& e) {
    log::error(e.what());
    return false;
  }
  DrawSystem drawing(world, *device);
  std::vector<std::unique_ptr<FrameSystem>> above;
  for (const auto& make : options.drawingAfterWorld) above.push_back(make(world, *device));

  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 opened = SDL_GetPerformanceCounter();
  Uint64 last = opened;
  Uint64 frames = 0;
  bool running = true;
  while (running) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT: running = false; break;
        case SDL_APP_WILLENTERBACKGROUND: world.applicationPause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: world.applicationPause(false); break;
        case SDL_KEYDOWN: Input::of(world).press(keyOf(event.key.keysym.scancode)); break;
        case SDL_KEYUP: Input::of(world).release(keyOf(event.key.keysym.scancode)); break;
        default: break;
      }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    world.frame(static_cast<double>(now - last) / ticksPerSecond);
    last = now;
    device->present();
    ++frames;
    // Renderers claim vsync without waiting for it (offscreen, some drivers),
    // so every frame waits out its share of the display's refresh; where
    // presenting did wait, little or nothing is left.
    waitUntil(now + SDL_GetPerformanceFrequency() / static_cast<Uint64>(device->refreshRate()));
  }
  log::info("ran ", frames, " frames in ", static_cast<double>(SDL_GetPerformanceCounter() - opened) / ticksPerSecond, " s");
  world.applicationQuit();
  return true;
}

}  // namespace engine
