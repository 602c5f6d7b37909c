#include "game/control/ai/enemy_states.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/control/ai/enemy_character_controller.h"
#include "game/types/game_random.h"
#include "game/core/level_loader.h"
#include "game/session/session_choices.h"

namespace game {

namespace names = blackboard_names;

namespace {

float frameTime(FSM& fsm) { return static_cast<float>(fsm.world().time().deltaTime()); }

}  // namespace

// ---- MoveState ----

// The places are found first: a radius the blackboard lacks throws here and
// leaves the state inert (no machine), rather than failing every frame.
void MoveState::OnEnter(FSM& machine) {
  RuntimeBlackboard& board = machine.Blackboard();
  dangerZoneRadius_ = board.floatId(names::DangerZoneRadius);
  distance_ = board.floatSlot(names::DistanceToClosestEnemy);
  inDangerZone_ = board.boolSlot(names::InDangerZone);
  hasFinishedMoving_ = board.boolSlot(names::HasFinishedMoving);
  fsm = &machine;
  board.SetBool(hasFinishedMoving_, false);
  enemyController = machine.getComponent<EnemyCharacterController>();
  for (Character* enemy : GetEnemies()) enemies.emplace_back(enemy);
  if (Character* own = fighter()) {
    for (Character* c : machine.world().findObjectsOfType<Character>()) {
      if (c != own && c->Team == own->Team) teammates.emplace_back(c);
    }
  }
  horizontal = 1;
}

Character* MoveState::fighter() const {
  EnemyCharacterController* controller = enemyController.get();
  return controller ? controller->Character() : nullptr;
}

// The first opponent still there: one destroyed with its arena reads as gone.
Character* MoveState::firstEnemy() const {
  for (const engine::Ref<Character>& enemy : enemies) {
    if (Character* c = enemy.get()) return c;
  }
  return nullptr;
}

std::vector<Character*> MoveState::GetEnemies() const {
  std::vector<Character*> found;
  Character* own = fighter();
  if (!own || !fsm) return found;
  for (Character* c : fsm->world().findObjectsOfType<Character>()) {
    if (c->Team != own->Team) found.push_back(c);
  }
  return found;
}

float MoveState::GetDistanceToEnemy() const {
  Character* own = fighter();
  Character* enemy = firstEnemy();
  // Infinity lies outside any finite danger radius, so a missing fighter never counts as close.
  if (!own || !enemy) return INFINITY;
  const engine::Vec3 a = own->transform().position();
  const engine::Vec3 b = enemy->transform().position();
  // Depth is ignored: from (1, 1) to (4, 5) the distance is 5, whatever the z values.
  return std::hypot(b.x - a.x, b.y - a.y);
}

void MoveState::OnUpdate() {
  Character* own = fighter();
  const Character* enemy = firstEnemy();
  if (!fsm || !own || !own->Movement || !enemy) return;
  RuntimeBlackboard& board = fsm->Blackboard();
  engine::World& world = fsm->world();
  const float distance = GetDistanceToEnemy();
  const bool close = distance < dangerRadius(*own, *enemy);

  // Only the fighter the rope is tied to keeps to its stretch: a computer on
  // the other side (a simulated player) walks as on any level.
  const bool tied = SessionChoices::of(world).level.ischeckRopeEnable &&
                    LevelLoader::EnemyCharacter(world) == &own->gameObject();
  if (horizontal < 0 && atEdgeBehind(*own)) horizontal = 1;
  const bool waitsBehindTeammate = teammateInFront(*own);
  if ((waitsBehindTeammate || (close && cornersOpponent(*own, *enemy))) && horizontal > 0) {
    own->Movement->StopMoving();
  } else if (tied) {
    ropeEnemyMovement();
  } else {
    own->Movement->Move(horizontal * forwardOnScreen(*own));
  }

  board.SetFloat(distance_, distance);
  const bool inDanger = close && !waitsBehindTeammate;
  board.SetBool(inDangerZone_, inDanger);

  if (moveTimer <= 0) {
    float nominal;
    if (inDanger) {
      horizontal = -1;  // too close: back off
      nominal = moveBackwardDuration;
    } else {
      const bool forward = horizontal <= 0;
      horizontal = forward ? 1.f : -1.f;
      nominal = forward ? moveForwardDuration : moveBackwardDuration;
    }
    GameRandom& random = GameRandom::of(world);
    moveTimer = nominal + random.range(-nominal, nominal) * moveDurationRandomization;
    // A probability of 0 never finishes, even on a draw of exactly 0.
    const float draw = random.range(0.f, 1.f);
    if (finishingMovingProbability > 0 && draw <= finishingMovingProbability) {
      board.SetBool(hasFinishedMoving_, true);
    }
  }
  moveTimer -= frameTime(*fsm);
}

float MoveState::forwardOnScreen(const Character& own) const {
  const float scale = own.transform().localScale().x;
  return scaledWalk ? scale : (scale < 0 ? -1.f : 1.f);
}

float MoveState::dangerRadius(const Character& own, const Character& enemy) const {
  const float radius = fsm->Blackboard().GetFloat(dangerZoneRadius_);
  if (!dangerZoneScales) return radius;
  return radius * (std::abs(own.transform().localScale().x) + std::abs(enemy.transform().localScale().x)) / 2;
}

bool MoveState::atEdgeBehind(Character& own) const {
  if (edgeMargin <= 0) return false;
  const Arena* arena = own.gameObject().getComponentInParent<Arena>();
  if (!arena) return false;
  const Arena::FloorSpan& floor = arena->floorSpan();
  const float x = own.Rigidbody ? own.Rigidbody->position().x : own.transform().position().x;
  const bool facesLeft = own.transform().localScale().x < 0;  // then its back is to the right
  // On a floor from -5 to 5 with a margin of 1, a fighter facing right is at the edge below -4,
  // one facing left above 4.
  return facesLeft ? x > floor.right - edgeMargin : x < floor.left + edgeMargin;
}

bool MoveState::cornersOpponent(Character& own, const Character& enemy) const {
  if (shoveMargin <= 0) return false;
  const Arena* arena = own.gameObject().getComponentInParent<Arena>();
  if (!arena) return false;
  const Arena::FloorSpan& floor = arena->floorSpan();
  const float x = enemy.transform().position().x;  // where the distance is measured from
  const bool facesLeft = own.transform().localScale().x < 0;  // then it pushes towards the left end
  // Against a wall a shove rings nobody out: it fights on.
  if (arena->hasWall(facesLeft ? Side::Left : Side::Right)) return false;
  return facesLeft ? x < floor.left + shoveMargin : x > floor.right - shoveMargin;
}

bool MoveState::teammateInFront(Character& own) const {
  if (teammateSpacing <= 0) return false;
  const float x = own.transform().position().x;
  const float facing = own.transform().localScale().x < 0 ? -1.f : 1.f;
  for (const engine::Ref<Character>& mate : teammates) {
    const Character* c = mate.get();
    if (!c) continue;
    // Positive means in front. Facing left at x = 3 with a mate at 1 gives (1 - 3) * -1 = 2. Two
    // fighters on the same spot give 0, so neither blocks the other.
    const float ahead = (c->transform().position().x - x) * facing;
    if (ahead > 0 && ahead < teammateSpacing) return true;
  }
  return false;
}

// A fighter tied to the rope walks only inside its stretch; outside it drops
// its moves and walks back.
void MoveState::ropeEnemyMovement() {
  Character* own = fighter();
  if (!own || !own->Movement) return;
  CharacterMovement& movement = *own->Movement;
  const float forward = forwardOnScreen(*own);
  const float x = own->transform().localPosition().x;
  if (x >= RopeMinX && x <= RopeMaxX) {
    movement.Move(horizontal * forward);
    movement.StopArmbreaker();
  } else {
    movement.StopMoving();
    movement.StopArmbreaker();
    movement.StopHeadbutt();
    movement.Move(-forward);
  }
}

// Keep this list in step with the Set calls in OnEnter and OnUpdate.
std::vector<ParameterUse> MoveState::ParametersWritten() const {
  return {{ParameterKind::Float, names::DistanceToClosestEnemy},
          {ParameterKind::Bool, names::InDangerZone},
          {ParameterKind::Bool, names::HasFinishedMoving}};
}

std::vector<ParameterUse> MoveState::ParametersRead() const { return {{ParameterKind::Float, names::DangerZoneRadius}}; }

// ---- AttackState ----

void AttackState::OnEnter(FSM& machine) {
  cooldown_ = machine.Blackboard().floatSlot(names::AttackCooldownTimer);
  fsm = &machine;
  EnemyCharacterController* controller = machine.getComponent<EnemyCharacterController>();
  enemyController = controller;
  const int move = GameRandom::of(machine.world()).range(0, 2);
  Character* own = controller ? controller->Character() : nullptr;
  if (own && own->Movement) {
    if (move == 2) own->Movement->Armbreaker();
    else if (move == 1) own->Movement->Headbutt();
    else own->Movement->StopMoving();
  }
  machine.Blackboard().SetFloat(cooldown_,
                                controller ? controller->AttackCooldown : EnemyCharacterController::BaseAttackCooldown);
}

void AttackState::OnUpdate() {
  if (!fsm) return;
  RuntimeBlackboard& board = fsm->Blackboard();
  board.SetFloat(cooldown_, board.GetFloat(cooldown_) - frameTime(*fsm));
}

void AttackState::OnExit() {
  if (fsm) fsm->Blackboard().SetFloat(cooldown_, 0);
}

std::vector<ParameterUse> AttackState::ParametersWritten() const {
  return {{ParameterKind::Float, names::AttackCooldownTimer}};
}

}  // namespace game
