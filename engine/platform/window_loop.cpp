#include "engine/platform/window_loop.h"

#include <SDL.h>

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

}  // namespace

bool runWindowLoop(World& world, const WindowOptions& options) {
  std::unique_ptr<RenderDevice> device;
  try {
    device = std::make_unique<RenderDevice>(RenderDevice::Options{options.title, options.width, options.height, false});
  } catch (const std::exception& e) {
    log::error(e.what());
    return false;
  }
  DrawSystem drawing(*device);
  world.addSystem(drawing);
  constexpr double FramePeriod = 1.0 / 60.0;

  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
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
    if (!device->hasVsync()) {
      // Without a display's refresh to wait for, hold 60 frames a second.
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
      if (spent < FramePeriod) SDL_Delay(static_cast<Uint32>((FramePeriod - spent) * 1000.0));
    }
  }
  world.applicationQuit();
  world.removeSystem(drawing);
  return true;
}

}  // namespace engine
