#include "engine/platform/device.h"

#include <SDL.h>

namespace engine {

namespace {
Device* override_ = nullptr;
}

Device& Device::current() {
  static DesktopDevice desktop;
  return override_ ? *override_ : desktop;
}

void Device::use(Device* device) { override_ = device; }

bool DesktopDevice::openAddress(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

void DesktopDevice::quit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

std::string DesktopDevice::operatingSystem() const { return SDL_GetPlatform(); }

int DesktopDevice::memoryMegabytes() const { return SDL_GetSystemRAM(); }

std::string DesktopDevice::platform() const { return SDL_GetPlatform(); }

int DesktopDevice::screenWidth() const {
  SDL_DisplayMode mode{};
  return SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.w : 0;
}

int DesktopDevice::screenHeight() const {
  SDL_DisplayMode mode{};
  return SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.h : 0;
}

}  // namespace engine
