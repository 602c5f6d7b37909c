#pragma once
// The fighter's moves. This holds the state the body relies on (what is in
// progress, the walking force); the moves themselves drive the animation.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class CharacterMovement : public engine::Component {
public:
  bool IsSplitting = false;
  bool IsMoving = false;
  bool IsHeadbutting = false;
  bool IsArmBreaking = false;
  float horizontal = 0;          // last walking direction in the fighter's frame
  engine::Vec2 movementVelocity;  // the walking force of each step
  float timeStoppedMoving = 0;   // scaled clock at the last stop

  void StopMoving();
  void StopHeadbutt() { IsHeadbutting = false; }
  void StopArmbreaker() { IsArmBreaking = false; }
};

}  // namespace game
