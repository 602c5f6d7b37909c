#pragma once
// On a punch state of the fighter's animation: entering pushes the fighter
// forward and up; leaving drops every push still scheduled on its main body.

#include "engine/anim/curve.h"
#include "engine/anim/state_behaviour.h"

namespace game {

class Character;

class PunchStateBehaviour : public engine::StateBehaviourOf<PunchStateBehaviour> {
public:
  engine::Curve punchCurve = engine::Curve::constant(1);
  float punchDelay = 0.4f;
  float punchForceDuration = 0.2f;
  float punchForce = 24;
  float upForceStrength = 1;
  Character* character = nullptr;  // the fighter whose animation entered the state

  void fields(engine::FieldVisitor& v) override {
    v("punchCurve", punchCurve)("punchDelay", punchDelay)("punchForceDuration", punchForceDuration)(
        "punchForce", punchForce)("upForceStrength", upForceStrength);
  }

  void onStateEnter(engine::Animator& animator) override;
  void onStateExit(engine::Animator& animator) override;
};

}  // namespace game
