#pragma once
// An eye of a fighter's eyes item: its iris looks at the opponent, and at a
// new one once that opponent is gone.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class Eye : public engine::Component {
public:
  engine::Ref<engine::Transform> iris;
  float irisDistance = 0.5f;  // from the eye's centre to the iris
  engine::Ref<engine::Transform> target;

  void fields(engine::FieldVisitor& v) override { v("iris", iris)("irisDistance", irisDistance); }

protected:
  void update() override;

private:
  void chooseTarget();
};

}  // namespace game
