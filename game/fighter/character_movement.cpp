#include "game/fighter/character_movement.h"

#include "engine/core/world.h"

namespace game {

void CharacterMovement::StopMoving() {
  IsMoving = false;
  horizontal = 0;
  timeStoppedMoving = static_cast<float>(world().time().time());
  movementVelocity = {};
}

}  // namespace game
