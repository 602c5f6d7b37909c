/*
 * Holds an open SDL handle for each connected gamepad, driven by the device events passed to
 * handle. Handles are matched by instance id, which stays the same while a gamepad is connected,
 * unlike its device index.
 */
#include "engine/platform/gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/log/log.h"

namespace engine {

struct Gamepads::Open {
  bool available = false;
  std::vector<SDL_GameController*> controllers;
};

Gamepads::Gamepads() : open_(std::make_unique<Open>()) {
  open_->available = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!open_->available) log::warn("no gamepads: ", SDL_GetError());
}

Gamepads::~Gamepads() {
  // Handles are closed while the subsystem still runs. SDL counts subsystem starts, so only a
  // successful one is undone.
  for (SDL_GameController* controller : open_->controllers) SDL_GameControllerClose(controller);
  if (open_->available) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::handle(const SDL_Event& event) {
  auto& controllers = open_->controllers;
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // Added carries the device's index, removed its instance id.
    if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      const bool known = std::any_of(controllers.begin(), controllers.end(), [id](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
      });
      // SDL returns the same counted handle for a gamepad already open; closing it here leaves one
      // use, matching the single close on removal.
      if (known) {
        SDL_GameControllerClose(controller);  // opening again only counted one more user
      } else {
        controllers.push_back(controller);
        log::info("gamepad ", SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "?", " plugged in");
      }
    }
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    const auto gone = std::find_if(controllers.begin(), controllers.end(), [&](SDL_GameController* c) {
      return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == event.cdevice.which;
    });
    // A gamepad that could not be opened is not in the list, so its removal is ignored.
    if (gone != controllers.end()) {
      SDL_GameControllerClose(*gone);
      controllers.erase(gone);
    }
  }
}

}  // namespace engine
