#pragma once
// The computer's controller of one fighter: a state machine on the same
// object does the deciding; this runs it with the rounds of the match.

#include "engine/core/object.h"
#include "game/control/ai/state_machine.h"
#include "game/fighter/custom_character_controller.h"
#include "game/core/level.h"

namespace game {

class EnemyCharacterController : public CustomCharacterController {
public:
  static constexpr float BaseAttackCooldown = 1.5f;  // seconds at difficulty 1

  engine::Ref<FSM> fsm;
  float AttackCooldown = BaseAttackCooldown;

  void fields(engine::FieldVisitor& v) override { v("fsm", fsm); }

  void OnRoundStarted();
  void OnRoundEnded();
  void OnPlayerWon(const LevelCompletionData& data);

protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void OnConnected() override;

private:
  void standStill();
};

}  // namespace game
