#pragma once
// Switch the object's animation state machine on: at once (StopAnimatio,
// which animation events can stop again) or a second after the object shows
// (OnAnimationUFO).

#include "engine/core/component.h"

namespace game {

class OnAnimationUFO : public engine::Component {
public:
  static constexpr double StartDelay = 1;

protected:
  void onEnable() override;

private:
  engine::Routine startAnimatorLater();
};

class StopAnimatio : public engine::Component {
public:
  void stopAnima();

protected:
  void onEnable() override;
};

}  // namespace game
