/*
 * Moves a target to a new random offset from its recorded position each frame while a timer runs
 * down, then restores that position and disables itself.
 */
#include "game/extras/shaking_effect.h"

#include "engine/core/game_object.h"

namespace game {

void ShakingEffect::awake() {
  if (!shakeTarget) shakeTarget = &gameObject();
}

void ShakingEffect::onEnable() {
  shakeDuration = ShakeLength;
  if (shakeTarget) originalPos = shakeTarget->transform().localPosition();
}

void ShakingEffect::update() {
  engine::GameObject* target = shakeTarget.get();
  if (target && shakeDuration > 0) {
    target->transform().setLocalPosition(originalPos + randomInsideUnitSphere() * shakeAmount);
    // A decreaseFactor of 2 uses up the 0.4 in 0.2 s.
    shakeDuration -= static_cast<float>(world().time().deltaTime()) * decreaseFactor;
    return;
  }
  shakeDuration = 0;
  if (target) target->transform().setLocalPosition(originalPos);
  setEnabled(false);
}

engine::Vec3 ShakingEffect::randomInsideUnitSphere() {
  std::mt19937& random = world().service<Shared>().random;
  std::uniform_real_distribution<float> coordinate(-1, 1);
  // Points of the cube outside the unit sphere are drawn again, which keeps the spread even in all
  // directions; about 52% pass, so two rounds are usual.
  for (;;) {
    const engine::Vec3 p{coordinate(random), coordinate(random), coordinate(random)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
  }
}

}  // namespace game
