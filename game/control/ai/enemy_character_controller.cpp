#include "game/control/ai/enemy_character_controller.h"

#include "game/core/match_controller.h"

namespace game {

void EnemyCharacterController::awake() {
  if (!fsm) fsm = getComponent<FSM>();
}

void EnemyCharacterController::onEnable() {
  MatchController::OnRoundStarted(world()).subscribe(this, [this] { OnRoundStarted(); });
  MatchController::OnRoundEnded(world()).subscribe(this, [this] { OnRoundEnded(); });
  MatchController::OnPlayerWon(world()).subscribe(this, [this](const LevelCompletionData& d) { OnPlayerWon(d); });
}

void EnemyCharacterController::onDisable() {
  MatchController::OnRoundStarted(world()).unsubscribe(this);
  MatchController::OnRoundEnded(world()).unsubscribe(this);
  MatchController::OnPlayerWon(world()).unsubscribe(this);
}

void EnemyCharacterController::OnRoundStarted() {
  if (FSM* machine = fsm.get()) machine->Run();
}

// No decisions during the knockout pause; the state and its timers wait.
// The walk under way ends too, or the fighter would walk on off the floor.
void EnemyCharacterController::OnRoundEnded() {
  if (FSM* machine = fsm.get()) machine->Stop();
  standStill();
}

void EnemyCharacterController::OnPlayerWon(const LevelCompletionData&) {
  if (FSM* machine = fsm.get()) machine->Stop();
  standStill();
}

void EnemyCharacterController::standStill() {
  game::Character* fighter = Character();
  if (fighter && fighter->Movement) fighter->Movement->StopMoving();
}

void EnemyCharacterController::OnConnected() {
  if (!fsm) fsm = getComponent<FSM>();
  if (FSM* machine = fsm.get()) machine->Run();
  game::Character* fighter = Character();
  if (!fighter) return;
  if (fighter->Difficulty <= 0) fighter->Difficulty = 1;  // an unset difficulty plays as the first
  AttackCooldown = BaseAttackCooldown / fighter->Difficulty;
}

}  // namespace game
