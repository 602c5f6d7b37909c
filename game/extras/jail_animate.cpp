#include "game/extras/jail_animate.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace game {

void JailAnimate::onEnable() {
  stopRoutine(routine_);  // switched off and on without leaving the scene: one loop still
  routine_ = startRoutine(rattle());
}

engine::Routine JailAnimate::rattle() {
  for (;;) {
    co_await engine::WaitSeconds{Interval};
    showAndReplay();
    co_await engine::WaitSeconds{Interval};
  }
}

void JailAnimate::showAndReplay() {
  if (auto* image = getComponent<engine::Graphic>()) image->setEnabled(true);
  // The bars are one state: wound back to its start, it plays again.
  if (auto* animator = getComponent<engine::Animator>()) animator->advance(-animator->stateTime());
}

void JailAnimate::offImage() {
  if (auto* image = getComponent<engine::Graphic>()) image->setEnabled(false);
}

}  // namespace game
