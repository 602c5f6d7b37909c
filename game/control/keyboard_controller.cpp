/*
 * Turns arrow keys and space into walking, splitting and specials for the connected fighter.
 * update() looks for double presses first, then applies what is held, and compares it with last
 * frame so that letting go stops or unsplits the fighter.
 */
#include "game/control/keyboard_controller.h"

#include "engine/platform/input.h"

namespace game {

using engine::Key;

void KeyboardController::start() {
  if (!HasKeyboard) setEnabled(false);
}

// Each press is stored, even one that completes a pair: presses at 10.0, 10.4 and 10.8 seconds
// give false, true, true after a fresh connection, where NoTap lies far in the past.
bool KeyboardController::secondPress(Key key, float& lastTime) {
  const engine::Input& input = engine::Input::of(world());
  if (!input.wentDown(key)) return false;
  const float now = static_cast<float>(world().time().time());
  const bool second = now - lastTime <= TapDuration || input.wentDownTwice(key);
  lastTime = now;
  return second;
}

void KeyboardController::RightTap() {
  if (secondPress(Key::Right, lastTimeTappedRight)) Character()->Movement->Headbutt();
}

void KeyboardController::LeftTap() {
  if (secondPress(Key::Left, lastTimeTappedLeft)) Character()->Movement->Armbreaker();
}

void KeyboardController::update() {
  game::Character* fighter = Character();
  if (!fighter || !fighter->Movement) return;
  CharacterMovement& movement = *fighter->Movement;
  RightTap();
  LeftTap();
  const engine::Input& input = engine::Input::of(world());
  const bool left = input.isHeld(Key::Left);
  const bool right = input.isHeld(Key::Right);
  const bool splitting = input.isHeld(Key::Space) || (left && right);
  if (splitting) {
    movement.Split();
  } else if (right) {
    movement.Move(1);
  } else if (left) {
    movement.Move(-1);
  } else if (wasHolding_ && movement.IsMoving) {
    movement.StopMoving();
  }
  if (!splitting && wasSplitting_) movement.Unsplit();
  wasHolding_ = left || right || splitting;
  wasSplitting_ = splitting;
}

}  // namespace game
