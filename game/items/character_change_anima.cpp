#include "game/items/character_change_anima.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace game {

void CharacterChangeAnima::onEnable() { startRoutine(playIdleLater()); }

engine::Routine CharacterChangeAnima::playIdleLater() {
  co_await engine::NextFrame{};
  co_await engine::WaitSeconds{IdleDelay};
  if (auto* animator = gameObject().getComponentInChildren<engine::Animator>(true)) {
    // A figure already idling has nothing to switch; any other state leaves
    // through its controller's "Idle" trigger.
    if (animator->currentState() != IdleTrigger) animator->setTrigger(IdleTrigger);
  } else {
    engine::log::error("CharacterChangeAnima on \"", gameObject().name(), "\": no Animator to play \"", IdleTrigger,
                       "\" on");
  }
}

}  // namespace game
