#pragma once
// Jail bars that rattle shut again and again: 2 s after showing, and every
// 4 s from then on, the object's picture shows and its animation plays from
// the start; the animation's last event hides the picture (offImage).

#include "engine/core/component.h"

namespace game {

class JailAnimate : public engine::Component {
public:
  static constexpr double Interval = 2;  // seconds of scaled time

  void offImage();

protected:
  void onEnable() override;

private:
  engine::Routine rattle();
  void showAndReplay();

  engine::RoutineId routine_ = 0;
};

}  // namespace game
