#pragma once
// What every controller is: the one fighter it steers, told when it is connected.
// Whoever places a fighter makes its controller from a template through
// Make, knowing no controller by name.

#include "engine/assets/object_assets.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "game/fighter/character.h"

namespace game {

class CustomCharacterController : public engine::Component {
public:
  engine::Ref<game::Character> character;
  game::Character* Character() const { return character.get(); }

  void AddCharacterToController(game::Character& fighter) {
    character = &fighter;
    OnConnected();
  }

  // The controller on the root of what `from` makes; null, with nothing left
  // made, when that root holds none.
  static CustomCharacterController* Make(engine::World& world, const engine::Template& from) {
    engine::GameObject& made = world.instantiate(from.root());
    if (auto* controller = made.getComponent<CustomCharacterController>()) return controller;
    world.destroy(made);
    return nullptr;
  }

protected:
  virtual void OnConnected() {}
};

}  // namespace game
