#include "engine/platform/window_loop.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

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
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::error("cannot start the video system: ", SDL_GetError());
    return false;
  }
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    log::error("cannot open the window: ", SDL_GetError());
    SDL_Quit();
    return false;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_RendererInfo info{};
  const bool vsync = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
                     (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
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
        case SDL_KEYDOWN: world.input().press(keyOf(event.key.keysym.scancode)); break;
        case SDL_KEYUP: world.input().release(keyOf(event.key.keysym.scancode)); break;
        default: break;
      }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    world.frame(static_cast<double>(now - last) / ticksPerSecond);
    last = now;
    if (renderer) {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    }
    if (!vsync) {
      // Without a display's refresh to wait for, hold 60 frames a second.
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
      if (spent < FramePeriod) SDL_Delay(static_cast<Uint32>((FramePeriod - spent) * 1000.0));
    }
  }
  world.applicationQuit();

  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return true;
}

}  // namespace engine
