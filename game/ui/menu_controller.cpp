#include "game/ui/menu_controller.h"

#include "engine/log/log.h"

namespace game {

MenuController& MenuController::Instance(engine::World& world) {
  if (MenuController* controller = world.singleton<MenuController>().get()) return *controller;
  engine::GameObject& object = world.createObject("MenuController");
  world.dontDestroyOnLoad(object);
  return object.addComponent<MenuController>();
}

void MenuController::awake() {
  engine::Ref<MenuController>& slot = world().singleton<MenuController>();
  if (slot && slot.get() != this) {
    world().destroy(gameObject());
    return;
  }
  slot = this;
  for (MenuState* state : gameObject().getComponents<MenuState>()) {
    if (!menuStates.emplace(state->stateName, state).second) {
      engine::log::error("MenuController on \"", gameObject().name(), "\": a second menu state is named \"",
                         state->stateName, "\"; the first one keeps the name");
    }
  }
}

void MenuController::start() {
  if (!startMenuState.empty()) Transition(startMenuState);
}

void MenuController::Transition(const std::string& stateName) {
  if (MenuState* current = currentState.get()) current->OnExit();
  auto found = menuStates.find(stateName);
  if (found == menuStates.end() || !found->second) {
    engine::log::error("MenuController on \"", gameObject().name(), "\": no menu state named \"", stateName, "\"");
    return;
  }
  currentState = found->second;
  currentState->OnEnter();
}

}  // namespace game
