/*
 * Entry schedules two pushes that share one curve, delay and duration; exit cancels through the
 * fighter remembered at entry.
 */
#include "game/fighter/punch_state_behaviour.h"

#include "engine/anim/animator.h"
#include "game/fighter/character.h"

namespace game {

void PunchStateBehaviour::onStateEnter(engine::Animator& animator) {
  character = animator.getComponent<Character>();
  if (!character || !character->Movement) return;
  // Scales the forward push alone: at 0.5, 24 becomes 12 while the upward 1 stays.
  const float scale = character->Movement->Scale();
  character->AddForceOverTime({punchForce * scale, 0}, punchForceDuration, &punchCurve, punchDelay);
  character->AddForceOverTime({0, upForceStrength}, punchForceDuration, &punchCurve, punchDelay);
}

void PunchStateBehaviour::onStateExit(engine::Animator&) {
  if (character) character->CancelAddForceOverTime();
}

}  // namespace game
