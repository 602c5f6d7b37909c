#pragma once
// Keeps an object on another one's position each frame, keeping its own
// rotation: the fighter's throw point rides in its front hand.

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace game {

class FollowPosition : public engine::Component {
public:
  engine::Ref<engine::Transform> target;

  void fields(engine::FieldVisitor& v) override { v("target", target); }

protected:
  void lateUpdate() override {
    if (target) transform().setPosition(target->position());
  }
};

}  // namespace game
