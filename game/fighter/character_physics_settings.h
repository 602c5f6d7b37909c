#pragma once
// The tuning of a fighter's body: drags, weights, walking and head-butt
// forces, the torso collider's sizes, and how limp a knocked-out body falls.

#include "engine/assets/asset.h"
#include "engine/physics/physics_material.h"

namespace game {

class CharacterPhysicsSettings : public engine::DataAsset {
public:
  float drag = 1;
  float angularDrag = 1;
  float jointTargetingStrength = 10000;  // read by nothing in the fighter
  float jointTargetingSpeed = 14;        // read by nothing in the fighter
  float torsoDrag = 1;
  float lowerArmsDrag = 10;
  float upperArmsDrag = 10;  // kept in the asset; the upper arms keep `drag`
  float upperLegsDrag = 1;
  float lowerLegsDrag = 1;
  float headDrag = 1;
  float torsoWeight = 5;
  float upperArmsWeight = 1;
  float lowerArmsWeight = 0.1f;
  float upperLegsWeight = 1;
  float lowerLegsWeight = 0.1f;
  float forwardMovementSpeed = 10000;
  float backwardMovementSpeed = 10000;
  float maxUpSpeed = 10;  // read by nothing in the fighter
  float preHeadbuttForwardForce = 1900;
  float preHeadbuttUpForce = 3750;
  engine::Vec2 capsuleColliderOffset{0, -0.2f};
  engine::Vec2 capsuleColliderSize{0.75f, 2.6f};
  engine::Vec2 splitCapsuleColliderSize{0.75f, 0.9f};
  float splitVerticalOffset = 0;
  float defaultVerticalOffset = -1;
  float colliderSizeChangeSpeed = 4;
  // While knocked out the main body is a limb among the others (light, free
  // to turn), and for the first moments gravity pulls harder, so the body
  // lies down within the slow motion instead of hanging folded on its heavy
  // hips. Then the pull and the main body's drag are as authored again, so a
  // body lying off the floor sinks as slowly as before.
  float knockedOutWeight = 20;
  float knockedOutGravityScale = 5;
  float knockedOutSlumpSeconds = 0.3f;  // scaled time of the harder pull
  engine::AssetRef<engine::PhysicsMaterial> physicsMaterial;

  void fields(engine::FieldVisitor& v) override {
    v("drag", drag)("angularDrag", angularDrag)("jointTargetingStrength", jointTargetingStrength)(
        "jointTargetingSpeed", jointTargetingSpeed)("torsoDrag", torsoDrag)("lowerArmsDrag", lowerArmsDrag)(
        "upperArmsDrag", upperArmsDrag)("upperLegsDrag", upperLegsDrag)("lowerLegsDrag", lowerLegsDrag)(
        "headDrag", headDrag)("torsoWeight", torsoWeight)("upperArmsWeight", upperArmsWeight)(
        "lowerArmsWeight", lowerArmsWeight)("upperLegsWeight", upperLegsWeight)("lowerLegsWeight", lowerLegsWeight)(
        "forwardMovementSpeed", forwardMovementSpeed)("backwardMovementSpeed", backwardMovementSpeed)(
        "maxUpSpeed", maxUpSpeed)("preHeadbuttForwardForce", preHeadbuttForwardForce)(
        "preHeadbuttUpForce", preHeadbuttUpForce)("capsuleColliderOffset", capsuleColliderOffset)(
        "capsuleColliderSize", capsuleColliderSize)("splitCapsuleColliderSize", splitCapsuleColliderSize)(
        "splitVerticalOffset", splitVerticalOffset)("defaultVerticalOffset", defaultVerticalOffset)(
        "colliderSizeChangeSpeed", colliderSizeChangeSpeed)("physicsMaterial", physicsMaterial)(
        "knockedOutWeight", knockedOutWeight)("knockedOutGravityScale", knockedOutGravityScale)(
        "knockedOutSlumpSeconds", knockedOutSlumpSeconds);
  }
};

}  // namespace game
