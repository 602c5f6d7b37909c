/*
 * Turns an object's animator on when the component is enabled, directly or through a routine that
 * waits first; an object without an animator is left alone.
 */
#include "game/extras/animation_switches.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace game {

void OnAnimationUFO::onEnable() { startRoutine(startAnimatorLater()); }

engine::Routine OnAnimationUFO::startAnimatorLater() {
  co_await engine::WaitSeconds{StartDelay};
  // Looked up after the wait, so it is the animator present then.
  if (auto* animator = getComponent<engine::Animator>()) animator->setEnabled(true);
}

void StopAnimatio::onEnable() {
  if (auto* animator = getComponent<engine::Animator>()) animator->setEnabled(true);
}

void StopAnimatio::stopAnima() {
  if (auto* animator = getComponent<engine::Animator>()) animator->setEnabled(false);
}

}  // namespace game
