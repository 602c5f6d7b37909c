#include "engine/platform/window_loop.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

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
