#include "game/fighter/register_fighter.h"

#include "engine/anim/state_behaviour.h"
#include "engine/core/type_registry.h"
#include "game/fighter/body_copy.h"
#include "game/fighter/body_force_controller.h"
#include "game/fighter/character.h"
#include "game/fighter/character_movement.h"
#include "game/fighter/character_physics_settings.h"
#include "game/fighter/character_settings.h"
#include "game/fighter/eye.h"
#include "game/fighter/follow_position.h"
#include "game/fighter/hand.h"
#include "game/fighter/head_knockout.h"
#include "game/fighter/helmet.h"
#include "game/fighter/launch_suriken.h"
#include "game/fighter/limb.h"
#include "game/fighter/move_end_state_behaviour.h"
#include "game/fighter/movement_joint.h"
#include "game/fighter/punch_state_behaviour.h"
#include "game/fighter/ragdoll_bone.h"
#include "game/fighter/rope.h"
#include "game/fighter/revive_ghost.h"
#include "game/fighter/shield.h"
#include "game/fighter/stabilizer.h"
#include "game/fighter/weapon.h"

namespace game {

void registerFighterTypes(engine::TypeRegistry& types) {
  types.dataAsset<CharacterSettings>("CharacterSettings");
  types.dataAsset<CharacterPhysicsSettings>("CharacterPhysicsSettings");
  types.component<Character>("Character").op("Knockout", &Character::Knockout).op("Revive", &Character::Revive);
  types.component<CharacterLimbs>("CharacterLimbs");
  types.component<CharacterMovement>("CharacterMovement")
      .op("Move", &CharacterMovement::Move)
      .op("StopMoving", &CharacterMovement::StopMoving)
      .op("Split", &CharacterMovement::Split)
      .op("Unsplit", &CharacterMovement::Unsplit)
      .op("Headbutt", &CharacterMovement::Headbutt)
      .op("Armbreaker", &CharacterMovement::Armbreaker)
      .op("StopHeadbutt", &CharacterMovement::StopHeadbutt)
      .op("StopArmbreaker", &CharacterMovement::StopArmbreaker)
      .op("Punch", &CharacterMovement::Punch)
      .op("ActivateLeftHand", &CharacterMovement::ActivateLeftHand)
      .op("DeactivateLeftHand", &CharacterMovement::DeactivateLeftHand)
      .op("ActivateRightHand", &CharacterMovement::ActivateRightHand)
      .op("DeactivateRightHand", &CharacterMovement::DeactivateRightHand)
      .op("ActivateHeadKnockout", &CharacterMovement::ActivateHeadKnockout)
      .op("DeactivateHeadKnockout", &CharacterMovement::DeactivateHeadKnockout)
      .op("ActivateWeapon", &CharacterMovement::ActivateWeapon)
      .op("DeactivateWeapon", &CharacterMovement::DeactivateWeapon)
      .op("throwWeapon", &CharacterMovement::throwWeapon)
      .op("Block", &CharacterMovement::Block)
      .op("Unblock", &CharacterMovement::Unblock)
      .op("OnStartedMoving", &CharacterMovement::OnStartedMoving);
  engine::registerStateBehaviour<PunchStateBehaviour>("PunchStateBehaviour");
  engine::registerStateBehaviour<MoveEndStateBehaviour>("MoveEndStateBehaviour");
  types.component<CharacterStartPosition>("CharacterStartPosition");
  types.component<Limb>("Limb");
  types.component<Head>("Head");
  types.component<Hand>("Hand").op("BlockOtherHand", &Hand::BlockOtherHand);
  types.component<HeadKnockout>("HeadKnockout");
  types.component<Eye>("Eye");
  types.component<Weapon>("Weapon").op("Activate", &Weapon::Activate).op("Deactivate", &Weapon::Deactivate);
  types.component<Helmet>("Helmet").op("TakeDamage", &Helmet::TakeDamage).op("Repair", &Helmet::Repair);
  types.component<HelmetPart>("HelmetPart").op("Release", &HelmetPart::Release).op("Repair", &HelmetPart::Repair);
  types.component<Shield>("Shield");
  types.component<ReviveGhost>("ReviveGhost");
  types.component<LaunchSuriken>("LaunchSuriken").op("ThrowKnifeFun", &LaunchSuriken::ThrowKnifeFun);
  types.component<FreezeKnife>("FreezeKnife");
  types.component<BodyForceController>("BodyForceController");
  types.component<MovementJoint2>("MovementJoint2");
  types.component<Stabilizer>("Stabilizer");
  types.component<BodyCopyRotation>("BodyCopyRotation");
  types.component<BodyCopyPosition>("BodyCopyPosition");
  types.component<FollowPosition>("FollowPosition");
  types.component<ActiveRagdoll2DBone>("ActiveRagdoll2DBone");
  types.component<JointCreator>("JointCreator").op("CreateJoints", &JointCreator::CreateJoints);
  types.component<Rope>("Rope");
}

}  // namespace game
