#include "engine/platform/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/log/log.h"
#include "engine/core/world.h"
#include "engine/draw/draw_system.h"
#include "engine/draw/render_device.h"
#include "engine/platform/gamepad.h"
#include "engine/platform/input.h"
#include "engine/platform/input_events.h"
#include "engine/platform/sdl_input_events.h"

namespace engine {

namespace {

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
  sendPointersOnce();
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
  Gamepads gamepads;
  InputTranslator translator;
  Input& input = Input::of(world);
  bool running = true;
  while (running) {
    // Touches are placed in the renderer's pixels, which a high-density
    // window has more of than points.
    input.setScreenSize(device->outputWidth(), device->outputHeight());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      gamepads.handle(event);
      if (const auto translated = inputEventOf(event)) translator.apply(*translated, input);
      switch (event.type) {
        case SDL_QUIT: running = false; break;
        case SDL_APP_WILLENTERBACKGROUND:
          translator.letGoOfEverything(input);
          world.applicationPause(true);
          break;
        case SDL_APP_DIDENTERFOREGROUND: world.applicationPause(false); break;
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
