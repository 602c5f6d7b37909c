#include "engine/platform/device.h"

#include <SDL.h>

namespace engine {

namespace {
struct WorldDevice {
  DesktopDevice desktop;
  // Not owned: a device passed to use must outlive its time here, or be replaced with null first.
  Device* chosen = nullptr;
};
}  // namespace

Device& Device::of(World& world) {
  WorldDevice& d = world.service<WorldDevice>();
  return d.chosen ? *d.chosen : d.desktop;
}

void Device::use(World& world, Device* device) { world.service<WorldDevice>().chosen = device; }

void DesktopDevice::vibrate(int milliseconds) {
  // Only the gamepads the window's loop opened answer; no loop, no rumble.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || milliseconds <= 0) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) {
      SDL_GameControllerRumble(pad, 0x6000, 0xc000, static_cast<Uint32>(milliseconds));
    }
  }
}

bool DesktopDevice::openAddress(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

// Queues the quit event rather than ending anything here, so the event loop handles it.
void DesktopDevice::quit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

std::string DesktopDevice::operatingSystem() const { return SDL_GetPlatform(); }

int DesktopDevice::memoryMegabytes() const { return SDL_GetSystemRAM(); }

std::string DesktopDevice::platform() const { return SDL_GetPlatform(); }

// Reads the current mode of display 0 and gives 0 when SDL cannot tell.
int DesktopDevice::screenWidth() const {
  SDL_DisplayMode mode{};
  return SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.w : 0;
}

int DesktopDevice::screenHeight() const {
  SDL_DisplayMode mode{};
  return SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.h : 0;
}

}  // namespace engine
