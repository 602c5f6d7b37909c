#include "game/fighter/character_movement.h"

#include "engine/core/world.h"
#include "game/fighter/body_force_controller.h"
#include "game/fighter/character.h"
#include "game/fighter/launch_suriken.h"
#include "game/fighter/movement_joint.h"
#include "game/fighter/shield.h"

namespace game {

void CharacterMovement::awake() {
  character = getComponent<Character>();
  animator = getComponent<engine::Animator>();
  if (animator) {
    using Kind = engine::ParameterKind;
    parameters_ = {animator->parameterId(HorizontalFloat, Kind::Float),
                   animator->parameterId(LastMoveDirectionFloat, Kind::Float),
                   animator->parameterId(TimeSinceStoppedMovingFloat, Kind::Float),
                   animator->parameterId(SplitBool, Kind::Bool),
                   animator->parameterId(HasPunchedBool, Kind::Bool),
                   animator->parameterId(HeadbuttTrigger, Kind::Trigger),
                   animator->parameterId(ArmbreakerTrigger, Kind::Trigger)};
  }
  limbs = getComponent<CharacterLimbs>();
  characterRigidbody = getComponent<engine::Rigidbody>();
  rigidbodyController = world().findObjectOfType<BodyForceController>();
  // Striking parts stay off until the animation arms them.
  Disarm();
}

void CharacterMovement::start() {
  startLowerLegsJointForce.clear();
  if (!limbs) return;
  // A missing leg or one without a drive still gets an entry of 0, which keeps the indices in step
  // with limbs->lowerLegs for setLowerLegsDrive().
  for (const auto& leg : limbs->lowerLegs) {
    auto* drive = leg ? leg->getComponent<MovementJoint2>() : nullptr;
    startLowerLegsJointForce.push_back(drive ? drive->force : 0);
  }
}

float CharacterMovement::Scale() const { return transform().localScale().x; }

void CharacterMovement::push(engine::Vec2 force, float duration, float delay) {
  // Without a controller or a body the push is dropped silently, while the calling move still sets
  // its flags and animation.
  if (rigidbodyController && characterRigidbody) {
    rigidbodyController->AddForceOverTime(*characterRigidbody, force, duration, nullptr, delay);
  }
}

// A knocked-out fighter's clips play on, but its limp limbs strike with nothing.
bool CharacterMovement::canStrike() const { return !(character && character->IsKnockedOut); }

void CharacterMovement::Disarm() {
  setHand(true, false);
  setHand(false, false);
  setHeadKnockout(false);
  DeactivateWeapon();
}

void CharacterMovement::setHand(bool left, bool active) {
  // Only arming is refused to a knocked-out fighter; switching off has to keep working so that
  // Disarm() is effective in that state.
  if (!limbs || (active && !canStrike())) return;
  const auto& hand = left ? limbs->leftHand : limbs->rightHand;
  if (hand) hand->gameObject().setActive(active);
}

void CharacterMovement::setHeadKnockout(bool active) {
  if (active && !canStrike()) return;
  if (limbs && limbs->head && limbs->head->headKnockout) limbs->head->headKnockout->gameObject().setActive(active);
}

void CharacterMovement::setShields(bool active) {
  for (Shield* shield : gameObject().getComponentsInChildren<Shield>(true)) shield->gameObject().setActive(active);
}

void CharacterMovement::OnStartedMoving(float direction) {
  if (direction < 0) Block();
}

// Only the launcher this fighter carries: another fighter's overhand must not
// throw the player's shuriken.
void CharacterMovement::throwWeapon() {
  LaunchSuriken* launcher = gameObject().getComponentInChildren<LaunchSuriken>();
  const engine::GameObject* body = gameObject().childCount() > 0 ? gameObject().child(0) : nullptr;
  if (launcher && body && canStrike() && (body->compareTag("Player") || body->compareTag("Enemy"))) {
    launcher->ThrowKnifeFun();
  }
}

void CharacterMovement::setLowerLegsDrive(const std::vector<float>& gains) {
  if (!limbs) return;
  for (size_t i = 0; i < limbs->lowerLegs.size(); ++i) {
    auto* drive = limbs->lowerLegs[i] ? limbs->lowerLegs[i]->getComponent<MovementJoint2>() : nullptr;
    // Legs beyond the end of the gains keep their present drive, so an empty list changes nothing.
    if (drive && i < gains.size()) drive->force = gains[i];
  }
}

void CharacterMovement::Move(float screenDirection) {
  if (IsSplitting || IsHeadbutting) return;
  if (character && character->IsKnockedOut) {
    StopMoving();
    return;
  }
  if (animator) animator->setFloat(parameters_.lastMoveDirection, screenDirection);
  horizontal = Scale() * screenDirection;
  if (!IsMoving) {
    IsMoving = true;
    if (horizontal < 0) Block();  // a walk that starts backward raises the guard
  }
  if (horizontal != 0 && character && character->physicsSettings) {
    const CharacterPhysicsSettings& s = *character->physicsSettings;
    movementVelocity = horizontal * (horizontal > 0 ? s.forwardMovementSpeed : s.backwardMovementSpeed);
  }
  if (animator) animator->setFloat(parameters_.horizontal, horizontal);
}

void CharacterMovement::StopMoving() {
  if (animator && animator->getFloat(parameters_.horizontal) < 0) Unblock();
  IsMoving = false;
  if (animator) {
    animator->setFloat(parameters_.horizontal, 0);
    animator->setBool(parameters_.hasPunched, false);
  }
  timeStoppedMoving = static_cast<float>(world().time().time());
  movementVelocity = 0;
}

void CharacterMovement::fixedUpdate() {
  if (!character) return;
  const float scale = Scale();
  character->AddMovementForce({movementVelocity * scale, 0}, engine::ForceMode::Force);
  // Backing away lightens the fighter.
  if (movementVelocity < 0) character->AddMovementForce({0, WalkBackwardUpForce}, engine::ForceMode::Force);
  if (animator) {
    animator->setFloat(parameters_.timeSinceStoppedMoving, static_cast<float>(world().time().time()) - timeStoppedMoving);
  }
}

void CharacterMovement::Split() {
  const float now = static_cast<float>(world().time().unscaledTime());
  // A hair of tolerance: the clock is a sum of frame steps.
  if (IsHeadbutting || now - lastTimeSplit < SplitCooldown - 1e-4f || IsSplitting) return;
  push({0, -SplitDownForce}, 0.2f, 0.2f);
  IsSplitting = true;
  if (animator) animator->setBool(parameters_.split, true);
  if (character && character->physicsSettings) {
    character->SetColliderSize(character->physicsSettings->splitCapsuleColliderSize);
    character->SetColliderVerticalOffset(character->physicsSettings->splitVerticalOffset);
  }
  StopMoving();
  setLowerLegsDrive(std::vector<float>(startLowerLegsJointForce.size(), SplitLowerLegsJointForce));
  lastTimeSplit = now;
}

void CharacterMovement::Unsplit() {
  if (!IsSplitting) return;
  push({SplitForwardForce * Scale(), SplitUpForce}, 0.28f, 0);
  IsSplitting = false;
  if (animator) animator->setBool(parameters_.split, false);
  setLowerLegsDrive(startLowerLegsJointForce);
  if (character && character->physicsSettings) {
    character->SetColliderSize(character->physicsSettings->capsuleColliderSize);
    character->SetColliderVerticalOffset(character->physicsSettings->defaultVerticalOffset);
  }
}

void CharacterMovement::Punch() {
  if ((character && character->IsBeingRevived) || IsHeadbutting) return;
  push({PunchForce * Scale(), 0}, PunchForceDuration, PunchDelay);
  if (animator) animator->setBool(parameters_.hasPunched, true);
}

void CharacterMovement::Armbreaker() {
  if (IsArmBreaking || (character && character->IsBeingRevived)) return;
  push({PunchForce * Scale(), 0}, PunchForceDuration, PunchDelay);
  if (animator) animator->setTrigger(parameters_.armbreaker);
  IsArmBreaking = true;
}

void CharacterMovement::Headbutt() {
  if (IsHeadbutting || !character || !character->physicsSettings) return;
  const CharacterPhysicsSettings& s = *character->physicsSettings;
  push({Scale() * s.preHeadbuttForwardForce, s.preHeadbuttUpForce}, 0.3f, 0);
  if (animator) animator->setTrigger(parameters_.headbutt);
  IsHeadbutting = true;
  invoke("StopHeadbutt", 1.0);
}

}  // namespace game
