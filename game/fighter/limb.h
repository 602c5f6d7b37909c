#pragma once
// A limb of a fighter: its body, its picture and its collider, taken from its
// own object when created.

#include <vector>

#include "engine/core/component.h"
#include "engine/draw/sprite.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/fighter/head_knockout.h"

namespace game {

class Limb : public engine::Component {
public:
  engine::Ref<engine::Rigidbody> Rigidbody;
  engine::Ref<engine::Sprite> SpriteRenderer;
  engine::Ref<engine::Collider> Collider;
  // The picture's own tint as authored (the far arm and leg are darker); the
  // fighter's colour is multiplied by it.
  engine::Color shade{1, 1, 1, 1};

protected:
  void awake() override;
};

class Head : public Limb {
public:
  engine::Ref<HeadKnockout> headKnockout;  // the head-butt zone

  void fields(engine::FieldVisitor& v) override { v("headKnockout", headKnockout); }
};

// Where each part of a fighter is.
class CharacterLimbs : public engine::Component {
public:
  engine::Ref<Head> head;
  engine::Ref<Limb> torso;
  std::vector<engine::Ref<Limb>> upperArms;
  std::vector<engine::Ref<Limb>> lowerArms;
  std::vector<engine::Ref<Limb>> upperLegs;
  std::vector<engine::Ref<Limb>> lowerLegs;
  engine::Ref<Limb> leftHand;
  engine::Ref<Limb> rightHand;
  engine::Ref<Limb> leftLowerArm;
  engine::Ref<Limb> rightLowerArm;

  void fields(engine::FieldVisitor& v) override {
    v("head", head)("torso", torso)("upperArms", upperArms)("lowerArms", lowerArms)("upperLegs", upperLegs)(
        "lowerLegs", lowerLegs)("leftHand", leftHand)("rightHand", rightHand)("leftLowerArm", leftLowerArm)(
        "rightLowerArm", rightLowerArm);
  }
};

// Marks where a fighter stands at the start of a round.
class CharacterStartPosition : public engine::Component {};

}  // namespace game
