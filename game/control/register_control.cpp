#include "game/control/register_control.h"

#include "engine/core/type_registry.h"
#include "game/control/ai/blackboard.h"
#include "game/control/ai/enemy_character_controller.h"
#include "game/control/ai/enemy_states.h"
#include "game/control/ai/state_machine.h"
#include "game/control/controller_manager.h"
#include "game/control/keyboard_controller.h"
#include "game/control/single_player_controller.h"
#include "game/control/tap_single_controller_tutorial.h"
#include "game/control/two_player_controller.h"

namespace game {

void registerControlTypes(engine::TypeRegistry& types) {
  types.component<EnemyCharacterController>("EnemyCharacterController");
  types.component<ControllerManager>("ControllerManager")
      .op("InitializeSinglePlayerController", &ControllerManager::InitializeSinglePlayerController)
      .op("InitializeTwoPlayerController", &ControllerManager::InitializeTwoPlayerController)
      .op("OnAnyCharacterWon", &ControllerManager::OnAnyCharacterWon);
  types.component<TwoPlayerController>("TwoPlayerController");
  types.component<CharacterButtonController>("CharacterButtonController")
      .op("LeftTap", &CharacterButtonController::LeftTap)
      .op("RightTap", &CharacterButtonController::RightTap);
  types.component<CharacterMovementButton>("CharacterMovementButton").op("Click", &CharacterMovementButton::Click);
  types.component<KeyboardController>("KeyboardController")
      .op("LeftTap", &KeyboardController::LeftTap)
      .op("RightTap", &KeyboardController::RightTap);
  types.component<SinglePlayerController>("SinglePlayerController")
      .op("forInstparticles", &SinglePlayerController::forInstparticles);
  types.component<TapSingleControllerTutorial>("TapSingleControllerTutorial");
  types.component<FSM>("FSM");
  types.dataAsset<Blackboard>("Blackboard");
  types.dataAsset<BoolCondition>("BoolCondition");
  types.dataAsset<FloatCondition>("FloatCondition");
  types.dataAsset<IdleState>("IdleState");
  types.dataAsset<MoveState>("MoveState");
  types.dataAsset<AttackState>("AttackState");
}

}  // namespace game
