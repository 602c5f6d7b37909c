#pragma once
// Short-lived objects that go a fixed time of scaled time after they first
// show: a burst of stars, a flash.

#include "engine/core/component.h"

namespace game {

class DestroyStarParticles : public engine::Component {
public:
  static constexpr double Lifetime = 1;

protected:
  void onEnable() override;
};

class DestroySelf : public engine::Component {
public:
  static constexpr double Lifetime = 0.4;

protected:
  void onEnable() override;
};

}  // namespace game
