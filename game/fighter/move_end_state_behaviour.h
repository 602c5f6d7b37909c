#pragma once
// On a move's animation state: leaving the state, however it is left, calls
// the operations that end the move (disarming what it armed, clearing its
// flags), so a move cut short by another leaves nothing armed behind.

#include <string>
#include <vector>

#include "engine/anim/state_behaviour.h"

namespace game {

class MoveEndStateBehaviour : public engine::StateBehaviourOf<MoveEndStateBehaviour> {
public:
  std::vector<std::string> operations;  // called by name on the fighter, in order

  void fields(engine::FieldVisitor& v) override { v("operations", operations); }

  void onStateExit(engine::Animator& animator) override;
};

}  // namespace game
