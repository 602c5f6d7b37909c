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

WindowLoop::WindowLoop(World& world, const WindowOptions& options) : world_(world) {
  sendPointersOnce();
  device_ = std::make_unique<RenderDevice>(RenderDevice::Options{options.title, options.width, options.height, false});
  drawing_ = std::make_unique<DrawSystem>(world_, *device_);
  for (const auto& make : options.drawingAfterWorld) above_.push_back(make(world_, *device_));
  gamepads_ = std::make_unique<Gamepads>();
  opened_ = last_ = SDL_GetPerformanceCounter();
}

WindowLoop::~WindowLoop() {
  const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - opened_) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
  log::info("ran ", frames_, " frames in ", seconds, " s");
}

bool WindowLoop::step() {
  if (quit_) return false;
  Input& input = Input::of(world_);
  // Touches are placed in the renderer's pixels, which a high-density
  // window has more of than points.
  input.setScreenSize(device_->outputWidth(), device_->outputHeight());
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    gamepads_->handle(event);
    if (const auto translated = inputEventOf(event)) translator_.apply(*translated, input);
    switch (event.type) {
      case SDL_QUIT: quit(); return false;
      case SDL_APP_WILLENTERBACKGROUND:
        translator_.letGoOfEverything(input);
        world_.applicationPause(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND: world_.applicationPause(false); break;
      default: break;
    }
  }
  const Uint64 now = SDL_GetPerformanceCounter();
  world_.frame(static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency()));
  last_ = now;
  device_->present();
  ++frames_;
  return true;
}

int WindowLoop::refreshRate() const { return device_->refreshRate(); }

void WindowLoop::quit() {
  quit_ = true;
  world_.applicationQuit();
}

bool runWindowLoop(World& world, const WindowOptions& options) {
  std::unique_ptr<WindowLoop> loop;
  try {
    loop = std::make_unique<WindowLoop>(world, options);
  } catch (const std::exception& e) {
    log::error(e.what());
    return false;
  }
  for (Uint64 start = SDL_GetPerformanceCounter(); loop->step(); start = SDL_GetPerformanceCounter()) {
    // Renderers claim vsync without waiting for it (offscreen, some drivers),
    // so every frame waits out its share of the display's refresh; where
    // presenting did wait, little or nothing is left.
    waitUntil(start + SDL_GetPerformanceFrequency() / static_cast<Uint64>(loop->refreshRate()));
  }
  return true;
}

}  // namespace engine
