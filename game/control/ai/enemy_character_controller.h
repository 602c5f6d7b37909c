#pragma once
// The computer's controller of one fighter. Until it learns to fight it only
// holds its fighter: it stands where the level put it.

#include "game/control/custom_character_controller.h"

namespace game {

class EnemyCharacterController : public CustomCharacterController {};

}  // namespace game
