#pragma once
// What every controller is: the one fighter it steers, told when it is connected.

#include "engine/core/component.h"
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

protected:
  virtual void OnConnected() {}
};

}  // namespace game
