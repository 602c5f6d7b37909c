#pragma once
// The fighter: a main body with a capsule torso collider and limbs on hinges
// driven towards an animated skeleton. It owns the body's tuning, the pull to
// the ground, the torso collider's approach to its targets, and the two states
// that decide a round: knocked out (limbs limp) and being revived (floating
// back to the start).

#include "engine/anim/animator.h"
#include "engine/anim/curve.h"
#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/fighter/body_force_controller.h"
#include "game/fighter/character_movement.h"
#include "game/fighter/character_physics_settings.h"
#include "game/fighter/knockout_cause.h"
#include "game/fighter/limb.h"
#include "game/types/game_types.h"

namespace game {

class Character : public engine::Component {
public:
  static constexpr float ReviveForce = 20.5f;
  static constexpr float MaxReviveSpeed = 5.5f;
  static constexpr float MoveToStartEpsilon = 0.3f;
  static constexpr float GravityForceMultiplier = 1650;

  // What the fighters of one world share.
  struct Shared {
    engine::Event<Character&> OnKnockedOut;
    engine::Event<Character&> OnAnyRevived;
    engine::Ref<BodyForceController> bodyForceController;
    engine::Ref<engine::GameObject> starsPart;  // the stars of the latest knockout
  };
  static engine::Event<Character&>& OnKnockedOut(engine::World& world) { return world.service<Shared>().OnKnockedOut; }
  static engine::Event<Character&>& OnAnyRevived(engine::World& world) { return world.service<Shared>().OnAnyRevived; }
  static engine::Ref<BodyForceController>& bodyForceController(engine::World& world) {
    return world.service<Shared>().bodyForceController;
  }
  static engine::Ref<engine::GameObject>& starsPart(engine::World& world) { return world.service<Shared>().starsPart; }

  engine::Event<> OnRevived;

  engine::AssetRef<CharacterPhysicsSettings> physicsSettings;
  engine::Ref<engine::Transform> skeleton;
  engine::Ref<engine::GameObject> partSystem;  // template of the knockout stars

  CharacterLimbs* Limbs = nullptr;
  CharacterMovement* Movement = nullptr;
  std::string Team;
  bool IsKnockedOut = false;
  game::Side Side = game::Side::Left;
  float Difficulty = 1;
  engine::Rigidbody* Rigidbody = nullptr;
  bool IsBeingRevived = false;
  KnockoutCause LastKnockoutCause = KnockoutCause::Other;  // set by the striker before Knockout()
  float LastBlowSpeed = 0;  // how fast the knockout's blow threw the head (ThrowHead, just after Knockout())

  engine::CapsuleCollider* capsuleCollider = nullptr;
  engine::Animator* animator = nullptr;
  engine::Vec3 startPosition;
  engine::Vec2 targetTorsoColliderSize;
  float targetTorsoColliderVerticalOffset = 0;

  void fields(engine::FieldVisitor& v) override {
    v("physicsSettings", physicsSettings)("skeleton", skeleton)("partSystem", partSystem);
  }

  void Knockout();
  void Revive();
  void AddForceOverTime(engine::Vec2 force, float duration, const engine::Curve* curve, float delay);
  void CancelAddForceOverTime();
  void AddMovementForce(engine::Vec2 velocity, engine::ForceMode mode);
  void SetPosition(engine::Vec2 position);
  void SetColliderSize(engine::Vec2 size) { targetTorsoColliderSize = size; }
  void SetColliderVerticalOffset(float verticalOffset) { targetTorsoColliderVerticalOffset = verticalOffset; }
  // Where the head is in the world; the body's place for a fighter without one.
  engine::Vec3 HeadPosition() const;

  // The downward pull at `height` above the start height.
  static float GroundPull(float height);
  // The revive velocity towards the start from `offset` = start − position.
  static engine::Vec2 ReviveVelocity(engine::Vec2 offset);

protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onDestroy() override;

private:
  void ApplyPhysicsSettings();
  void GoLimp();
  engine::Routine Slump();
  void TurnUpright(float distanceToStart);
  void FinishReviving();
  std::vector<Limb*> activeLimbs() const;

  engine::Animator::ParameterId reviveTrigger_;  // found when this wakes
  // The main body as authored: a knockout lightens it and lets it turn, the revive gives that back.
  struct MainBody {
    float mass = 1, drag = 0;
    bool freezeRotation = true;
  } standingBody_;
  engine::RoutineId slump_ = 0;
};

}  // namespace game
