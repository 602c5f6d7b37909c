#pragma once
// The computer opponent's three states: standing, walking back and forth in
// front of the opponent while measuring the distance, and one attack followed
// by a cool-down set by the fighter's difficulty.

#include <vector>

#include "engine/core/object.h"
#include "game/control/ai/state_machine.h"
#include "game/core/arena.h"
#include "game/fighter/character.h"

namespace game {

class EnemyCharacterController;

// Blackboard names the states share with the authored conditions.
namespace blackboard_names {
inline constexpr const char* AttackCooldownTimer = "AttackCooldownTimer";
inline constexpr const char* DistanceToClosestEnemy = "DistanceToClosestEnemy";
inline constexpr const char* DangerZoneRadius = "DangerZoneRadius";
inline constexpr const char* InDangerZone = "InDangerZone";
inline constexpr const char* HasFinishedMoving = "HasFinishedMoving";
}  // namespace blackboard_names

class IdleState : public State {
public:
  FSM* fsm = nullptr;
  void OnEnter(FSM& machine) override { fsm = &machine; }
};

class MoveState : public State {
public:
  static constexpr float RopeMinX = 1.5f;  // the stretch of a roped arena the tied fighter may walk
  static constexpr float RopeMaxX = 9;

  float moveForwardDuration = 2;
  float moveBackwardDuration = 1;
  float moveDurationRandomization = 0.5f;
  float finishingMovingProbability = 0.5f;
  // Within this of the floor's end behind it, a walk away comes forward again:
  // a computer does not back off its floor. 0: no care for the edge.
  float edgeMargin = 0;
  // With its opponent in the danger zone and within this of the floor's end
  // behind it, a walk forward stops: a computer strikes from where it stands
  // rather than shoving its opponent off the floor. 0: it walks on.
  float shoveMargin = 0;
  // A teammate this close in front is left to fight: the computer neither
  // walks into its back nor strikes it. 0: teammates are ignored.
  float teammateSpacing = 0;
  // The danger zone's radius is for fighters of scale 1 and grows with the
  // mean scale of the two, so a big fighter strikes from its own reach
  // instead of walking on into its opponent. False: the radius as it is.
  bool dangerZoneScales = false;
  // True: a walk's direction is multiplied by the fighter's scale, so a big
  // fighter walks as much faster. False: it walks as a player's controls make
  // it, whatever its size.
  bool scaledWalk = true;

  FSM* fsm = nullptr;
  engine::Ref<EnemyCharacterController> enemyController;
  std::vector<engine::Ref<Character>> enemies;
  std::vector<engine::Ref<Character>> teammates;
  float horizontal = 0;
  float moveTimer = 0;

  void fields(engine::FieldVisitor& v) override {
    State::fields(v);
    v("moveForwardDuration", moveForwardDuration)("moveBackwardDuration", moveBackwardDuration)(
        "moveDurationRandomization", moveDurationRandomization)("finishingMovingProbability", finishingMovingProbability)(
        "edgeMargin", edgeMargin)("shoveMargin", shoveMargin)("teammateSpacing", teammateSpacing)(
        "dangerZoneScales", dangerZoneScales)("scaledWalk", scaledWalk);
  }

  void OnEnter(FSM& machine) override;
  void OnUpdate() override;

  std::vector<Character*> GetEnemies() const;
  // From the steered fighter's main body to the first opponent still there.
  float GetDistanceToEnemy() const;
  void ropeEnemyMovement();

  std::vector<ParameterUse> ParametersWritten() const override;
  std::vector<ParameterUse> ParametersRead() const override;

private:
  Character* fighter() const;
  // The blackboard's places, found on entry.
  RuntimeBlackboard::FloatId distance_, dangerZoneRadius_;
  RuntimeBlackboard::BoolId inDangerZone_, hasFinishedMoving_;
  Character* firstEnemy() const;
  bool atEdgeBehind(Character& own) const;
  bool cornersOpponent(Character& own, const Character& enemy) const;  // the enemy within the danger zone
  bool teammateInFront(Character& own) const;
  float dangerRadius(const Character& own, const Character& enemy) const;
  float forwardOnScreen(const Character& own) const;  // the screen direction of a walk forward
};

class AttackState : public State {
public:
  FSM* fsm = nullptr;
  engine::Ref<EnemyCharacterController> enemyController;

  void OnEnter(FSM& machine) override;
  void OnUpdate() override;
  void OnExit() override;

  std::vector<ParameterUse> ParametersWritten() const override;

private:
  RuntimeBlackboard::FloatId cooldown_;  // found on entry
};

}  // namespace game
