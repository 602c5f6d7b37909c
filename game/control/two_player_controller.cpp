/*
 * Each controller turns its pair of buttons into orders for one fighter, by two paths. Clicks
 * arrive as OnTapped events and reach LeftTap or RightTap, which detect a double tap from the time
 * of the last one; holds are polled in update() to walk or split. Subscriptions last from onEnable
 * to onDisable. The fighter may be set later, since both paths check for it.
 */
#include "game/control/two_player_controller.h"

#include "engine/log/log.h"

namespace game {

void CharacterMovementButton::clicked() {
  Button::clicked();
  OnTapped.raise();
}

void CharacterButtonController::awake() {
  if (leftButton) leftButton->side = Side::Left;
  if (rightButton) rightButton->side = Side::Right;
}

void CharacterButtonController::onEnable() {
  if (!leftButton || !rightButton) return;
  // The button that points at the opponent head-butts for either player.
  if (side == Side::Left) {
    leftButton->OnTapped.subscribe(this, [this] { LeftTap(); });
    rightButton->OnTapped.subscribe(this, [this] { RightTap(); });
  } else if (side == Side::Right) {
    leftButton->OnTapped.subscribe(this, [this] { RightTap(); });
    rightButton->OnTapped.subscribe(this, [this] { LeftTap(); });
  }
}

void CharacterButtonController::onDisable() {
  if (leftButton) leftButton->OnTapped.unsubscribe(this);
  if (rightButton) rightButton->OnTapped.unsubscribe(this);
  // A hold under way is forgotten, so the first update after enabling again does not stop or
  // unsplit the fighter on its account.
  wasHolding_ = wasSplitting_ = false;
}

void CharacterButtonController::LeftTap() {
  const float now = static_cast<float>(world().time().time());
  game::Character* fighter = Character();
  // Taps at 3.0 and 3.4 seconds are 0.4 apart, within 0.5, so the second is the special move.
  if (fighter && fighter->Movement && now - lastTimeTappedLeft <= TapDuration) {
    fighter->Movement->Armbreaker();
    engine::log::info("this is leftdoublle");
  }
  lastTimeTappedLeft = now;
}

void CharacterButtonController::RightTap() {
  const float now = static_cast<float>(world().time().time());
  game::Character* fighter = Character();
  if (fighter && fighter->Movement && now - lastTimeTappedRight <= TapDuration) fighter->Movement->Headbutt();
  lastTimeTappedRight = now;
}

void CharacterButtonController::update() {
  game::Character* fighter = Character();
  if (!fighter || !fighter->Movement || !leftButton || !rightButton) return;
  CharacterMovement& movement = *fighter->Movement;
  const bool left = leftButton->IsPressed();
  const bool right = rightButton->IsPressed();
  const bool splitting = left && right;
  if (splitting) {
    movement.Split();
  } else if (left) {
    movement.Move(-1);
  } else if (right) {
    movement.Move(1);
  } else if (wasHolding_ && movement.IsMoving) {
    movement.StopMoving();
  }
  // Letting go of one of two held buttons walks with the other and unsplits in the same frame.
  if (!splitting && wasSplitting_) movement.Unsplit();
  wasHolding_ = left || right;
  wasSplitting_ = splitting;
}

}  // namespace game
