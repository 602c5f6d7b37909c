#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

// A store preview figure settles into "Idle" a second after it appears.
class CharacterChangeAnima : public engine::Component {
public:
  static constexpr const char* IdleTrigger = "Idle";  // the state, and the trigger that leads to it
  static constexpr float IdleDelay = 1;               // scaled seconds, after one frame

protected:
  void onEnable() override;

private:
  engine::Routine playIdleLater();
};

}  // namespace game
