#include "game/fighter/character.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/physics_system.h"
#include "game/fighter/movement_joint.h"

namespace game {

// The pull grows with the square of the height, so twice as high means four times the force; at or
// below the start height it is zero.
float Character::GroundPull(float height) {
  const float h = std::max(0.0f, height);
  return GravityForceMultiplier * h * h;
}

// Speed falls with the distance left, so the fighter slows as it nears its start; the cap holds it
// back when it is far away.
engine::Vec2 Character::ReviveVelocity(engine::Vec2 offset) {
  return engine::clampLength(offset * ReviveForce, MaxReviveSpeed);
}

void Character::awake() {
  engine::Ref<BodyForceController>& forces = bodyForceController(world());
  if (!forces) forces = world().findObjectOfType<BodyForceController>();
  Rigidbody = getComponent<engine::Rigidbody>();
  capsuleCollider = getComponent<engine::CapsuleCollider>();
  Limbs = getComponent<CharacterLimbs>();
  Movement = getComponent<CharacterMovement>();
  animator = getComponent<engine::Animator>();
  if (animator) reviveTrigger_ = animator->parameterId(CharacterMovement::ReviveTrigger, engine::ParameterKind::Trigger);
  if (Rigidbody) standingBody_ = {Rigidbody->mass(), Rigidbody->drag(), Rigidbody->freezeRotation()};

  // A fighter's parts never collide with or trigger each other.
  if (auto* physics = engine::PhysicsSystem::of(world())) {
    const auto colliders = gameObject().getComponentsInChildren<engine::Collider>(true);
    for (size_t i = 0; i < colliders.size(); ++i) {
      for (size_t j = i + 1; j < colliders.size(); ++j) physics->ignoreCollision(*colliders[i], *colliders[j]);
    }
  }
}

void Character::start() {
  if (!physicsSettings) {
    engine::log::error("Character on \"", gameObject().name(), "\" has no physicsSettings; the fighter stays still");
    // fixedUpdate() and ApplyPhysicsSettings() use the settings without a check, so neither may
    // run without them.
    setEnabled(false);
    return;
  }
  const CharacterPhysicsSettings& s = *physicsSettings;
  auto setMass = [](const engine::Ref<Limb>& limb, float mass) {
    if (limb && limb->Rigidbody) limb->Rigidbody->setMass(mass);
  };
  if (Limbs) {
    setMass(Limbs->torso, s.torsoWeight);
    for (auto& l : Limbs->lowerArms) setMass(l, s.lowerArmsWeight);
    for (auto& l : Limbs->upperArms) setMass(l, s.upperArmsWeight);
    for (auto& l : Limbs->lowerLegs) setMass(l, s.lowerLegsWeight);
    for (auto& l : Limbs->upperLegs) setMass(l, s.upperLegsWeight);
  }
  if (capsuleCollider) {
    capsuleCollider->setSize(s.capsuleColliderSize);
    capsuleCollider->setOffset(s.capsuleColliderOffset);
  }
  targetTorsoColliderSize = s.capsuleColliderSize;
  // This point is both the goal of a revival and the zero height for GroundPull().
  startPosition = transform().position();
  // The bones stay where they are; only their turns matter to the drives.
  if (skeleton) skeleton->gameObject().setParent(nullptr, true);
  ApplyPhysicsSettings();
}

engine::Vec3 Character::HeadPosition() const {
  const Head* head = Limbs ? Limbs->head.get() : nullptr;
  return (head ? head->transform() : transform()).position();
}

std::vector<Limb*> Character::activeLimbs() const { return gameObject().getComponentsInChildren<Limb>(); }

// Called at start and again after a revival, where it undoes the trigger colliders and the zero
// gravity that Revive() gave the limbs.
void Character::ApplyPhysicsSettings() {
  const CharacterPhysicsSettings& s = *physicsSettings;
  for (Limb* limb : activeLimbs()) {
    if (limb->Collider) {
      limb->Collider->setMaterial(s.physicsMaterial.get());
      limb->Collider->setTrigger(false);
    }
    if (limb->Rigidbody) {
      limb->Rigidbody->setGravityScale(1);
      limb->Rigidbody->setDrag(s.drag);
      limb->Rigidbody->setAngularDrag(s.angularDrag);
      limb->Rigidbody->setMaterial(s.physicsMaterial.get());
    }
  }
  if (!Limbs) return;
  auto setDrag = [](const engine::Ref<Limb>& limb, float drag) {
    if (limb && limb->Rigidbody) limb->Rigidbody->setDrag(drag);
  };
  // These follow the common drag set in the loop above and override it part by part; the upper
  // arms keep the common value.
  setDrag(Limbs->torso, s.torsoDrag);
  if (Limbs->head && Limbs->head->Rigidbody) Limbs->head->Rigidbody->setDrag(s.headDrag);
  for (auto& l : Limbs->lowerArms) setDrag(l, s.lowerArmsDrag);
  for (auto& l : Limbs->upperLegs) setDrag(l, s.upperLegsDrag);
  for (auto& l : Limbs->lowerLegs) setDrag(l, s.lowerLegsDrag);
}

void Character::fixedUpdate() {
  if (!Rigidbody) return;
  if (IsBeingRevived) {
    const engine::Vec3 position = transform().position();
    Rigidbody->setVelocity(ReviveVelocity(startPosition.xy() - position.xy()));
    const engine::Vec3 d = startPosition - position;
    const float squaredDistance = d.x * d.x + d.y * d.y + d.z * d.z;
    TurnUpright(std::sqrt(squaredDistance));
    if (squaredDistance <= MoveToStartEpsilon * MoveToStartEpsilon) FinishReviving();
  }

  if (capsuleCollider) {
    const float k = std::clamp(physicsSettings->colliderSizeChangeSpeed * static_cast<float>(engine::Time::FixedStep),
                               0.0f, 1.0f);
    const engine::Vec2 size = capsuleCollider->size();
    capsuleCollider->setSize(engine::lerp(size, targetTorsoColliderSize, k));
    const float y = capsuleCollider->offset().y;
    capsuleCollider->setOffset({0, y + (targetTorsoColliderVerticalOffset - y) * k});
  }

  Rigidbody->addForce({0, -GroundPull(Rigidbody->position().y - startPosition.y)});
}

void Character::Knockout() {
  if (IsKnockedOut || IsBeingRevived) return;
  LastBlowSpeed = 0;  // a ring-out has no blow
  if (Movement) Movement->Disarm();  // a limp body strikes with nothing
  GoLimp();
  stopRoutine(slump_);
  slump_ = startRoutine(Slump());
  OnKnockedOut(world()).raise(*this);
  IsKnockedOut = true;

  if (partSystem) {
    engine::GameObject& stars = world().instantiate(*partSystem, partSystem->transform().position(),
                                                    partSystem->transform().rotation());
    starsPart(world()) = &stars;
    stars.setActive(true);
    if (engine::GameObject* first = gameObject().child(0)) stars.setParent(first, true);
  }
}

void Character::GoLimp() {
  for (MovementJoint2* drive : gameObject().getComponentsInChildren<MovementJoint2>()) drive->setEnabled(false);
  const float gravity = physicsSettings ? physicsSettings->knockedOutGravityScale : 1;
  for (Limb* limb : activeLimbs()) {
    if (!limb->Rigidbody) continue;
    limb->Rigidbody->setDrag(0);
    limb->Rigidbody->setGravityScale(gravity);
  }
  if (capsuleCollider) capsuleCollider->setEnabled(false);
  if (Rigidbody && physicsSettings) {
    // A light body goes where a walk or a move's push sends it: neither outlives the knockout.
    if (Movement) Movement->StopMoving();
    CancelAddForceOverTime();
    Rigidbody->setMass(physicsSettings->knockedOutWeight);
    Rigidbody->setDrag(0);
    Rigidbody->setGravityScale(gravity);
    Rigidbody->setFreezeRotation(false);
  }
}

engine::Routine Character::Slump() {
  co_await engine::WaitSeconds{physicsSettings ? physicsSettings->knockedOutSlumpSeconds : 0};
  if (!IsKnockedOut || IsBeingRevived) co_return;
  for (Limb* limb : activeLimbs()) {
    if (limb->Rigidbody) limb->Rigidbody->setGravityScale(1);
  }
  if (Rigidbody) {
    Rigidbody->setGravityScale(1);
    Rigidbody->setDrag(standingBody_.drag);
  }
}

// The hips a knockout let turn come upright over the glide, so they are
// straight when it arrives (the glide runs at its capped speed to the end).
void Character::TurnUpright(float distanceToStart) {
  if (Rigidbody->freezeRotation()) return;
  const float step = static_cast<float>(engine::Time::FixedStep);
  const float secondsLeft = std::max(step, (distanceToStart - MoveToStartEpsilon) / MaxReviveSpeed);
  Rigidbody->setAngularVelocity(-engine::normalizeAngle(Rigidbody->rotation()) / secondsLeft);
}

void Character::Revive() {
  if (!physicsSettings) return;  // reported at start; nothing to revive it with
  IsBeingRevived = true;
  if (Rigidbody) {
    Rigidbody->setVelocity({0, 0});
    Rigidbody->setGravityScale(0);
    Rigidbody->setMass(standingBody_.mass);
    Rigidbody->setDrag(standingBody_.drag);
  }
  if (capsuleCollider) capsuleCollider->setTrigger(true);
  for (MovementJoint2* drive : gameObject().getComponentsInChildren<MovementJoint2>()) drive->setEnabled(true);
  for (Limb* limb : activeLimbs()) {
    if (limb->Collider) limb->Collider->setTrigger(true);
    if (limb->Rigidbody) {
      limb->Rigidbody->setGravityScale(0);
      limb->Rigidbody->setDrag(physicsSettings->drag);
    }
  }
  if (animator) animator->setTrigger(reviveTrigger_);
  if (Movement) Movement->StopMoving();
}

void Character::FinishReviving() {
  if (Rigidbody) {
    Rigidbody->setGravityScale(1);
    if (!Rigidbody->freezeRotation()) {
      Rigidbody->setFreezeRotation(standingBody_.freezeRotation);
      Rigidbody->moveRotation(0);  // what the turn upright left over
    }
  }
  if (capsuleCollider) capsuleCollider->setTrigger(false);
  IsKnockedOut = false;
  IsBeingRevived = false;
  OnRevived.raise();
  OnAnyRevived(world()).raise(*this);
  if (capsuleCollider) capsuleCollider->setEnabled(true);
  if (Movement) {
    Movement->IsHeadbutting = false;
    Movement->IsArmBreaking = false;
  }
  ApplyPhysicsSettings();
}

// Without a scheduler or a body the push is dropped silently.
void Character::AddForceOverTime(engine::Vec2 force, float duration, const engine::Curve* curve, float delay) {
  BodyForceController* forces = bodyForceController(world()).get();
  if (forces && Rigidbody) forces->AddForceOverTime(*Rigidbody, force, duration, curve, delay);
}

void Character::CancelAddForceOverTime() {
  BodyForceController* forces = bodyForceController(world()).get();
  if (forces && Rigidbody) forces->CancelAddForceOverTime(*Rigidbody);
}

// The argument goes to addForce() as it is; mode decides how it acts.
void Character::AddMovementForce(engine::Vec2 velocity, engine::ForceMode mode) {
  if (Rigidbody) Rigidbody->addForce(velocity, mode);
}

void Character::SetPosition(engine::Vec2 position) {
  if (Rigidbody) Rigidbody->movePosition(position);
}

// A skeleton still under the fighter, as when start() gave up early, is left to go with the
// fighter's own tree.
void Character::onDestroy() {
  // The skeleton left the fighter at start; it goes with it.
  if (skeleton && &skeleton->gameObject() != &gameObject() && !skeleton->gameObject().isDescendantOf(gameObject())) {
    world().destroy(skeleton->gameObject());
  }
}

}  // namespace game
