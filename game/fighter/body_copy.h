#pragma once
// Followers of another object's placement.

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace game {

// A target to follow and the body of the follower's own object.
class BodyFollower : public engine::Component {
public:
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Rigidbody> rb;

  void fields(engine::FieldVisitor& v) override { v("target", target); }

protected:
  void awake() override { rb = getComponent<engine::Rigidbody>(); }
};

// Turns its body to the target's rotation every frame, as a move in the next step.
class BodyCopyRotation : public BodyFollower {
protected:
  void update() override {
    if (target && rb) rb->moveRotation(target->rotation());
  }
};

// Holds a target and its body; it does no work of its own.
class BodyCopyPosition : public BodyFollower {};

}  // namespace game
