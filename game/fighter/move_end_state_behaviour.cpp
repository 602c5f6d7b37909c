/*
 * Turns a state exit into messages to the animator's own object; an empty list sends nothing.
 */
#include "game/fighter/move_end_state_behaviour.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace game {

void MoveEndStateBehaviour::onStateExit(engine::Animator& animator) {
  for (const std::string& operation : operations) animator.world().sendMessage(animator.gameObject(), operation);
}

}  // namespace game
