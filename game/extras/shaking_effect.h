#pragma once
// Shakes an object about where it stood for 0.4 s (shorter with a larger
// decrease factor), then puts it back exactly and switches itself off.
// Enabling it (shek) starts a new shake.

#include <random>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

class ShakingEffect : public engine::Component {
public:
  struct Shared {  // one seeded generator per world, so worlds shake alike and apart
    std::mt19937 random{20261224};
  };

  static constexpr float ShakeLength = 0.4f;

  engine::Ref<engine::GameObject> shakeTarget;  // its own object when not set
  float shakeDuration = 0;
  float shakeAmount = 0.7f;
  float decreaseFactor = 1;
  engine::Vec3 originalPos;  // the target's local position before the shake

  void fields(engine::FieldVisitor& v) override {
    v("shakeTarget", shakeTarget)("shakeDuration", shakeDuration)("shakeAmount", shakeAmount)("decreaseFactor",
                                                                                              decreaseFactor);
  }

  void shek() { setEnabled(true); }

protected:
  void awake() override;
  void onEnable() override;
  void update() override;

private:
  engine::Vec3 randomInsideUnitSphere();
};

}  // namespace game
