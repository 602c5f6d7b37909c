/*
 * Steers the connected fighter by touch, arrow keys and space. While no split is in progress, one
 * finger or an arrow makes update() walk the fighter and look for double taps; otherwise it stops,
 * splits or unsplits it. The finger count is carried from one update to the next, so that tapped()
 * can tell a new touch from one still held.
 */
#include "game/control/single_player_controller.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "game/control/touch_extensions.h"

namespace game {

using engine::Key;

namespace {

// Fingers on the screen now: one lifted since the last frame is no longer.
std::vector<const engine::Touch*> touchesDown(const engine::Input& input) {
  std::vector<const engine::Touch*> down;
  for (const engine::Touch& touch : input.touches()) {
    if (touch.phase != engine::TouchPhase::Ended) down.push_back(&touch);
  }
  return down;
}

}  // namespace

void SinglePlayerController::awake() { cam = world().findObjectOfType<engine::Camera>(); }

void SinglePlayerController::update() {
  game::Character* fighter = Character();
  if (!fighter || !fighter->Movement) return;
  CharacterMovement& movement = *fighter->Movement;
  const engine::Input& input = engine::Input::of(world());
  const std::vector<const engine::Touch*> down = touchesDown(input);
  const int count = static_cast<int>(down.size());
  const bool leftKey = input.isHeld(Key::Left);
  const bool rightKey = input.isHeld(Key::Right);
  // A gamepad's special is a press of an arrow that is not held: it steers
  // this frame so that the press is heard.
  const bool keyPressed = input.wentDown(Key::Left) || input.wentDown(Key::Right);
  const bool steering = (count == 1 || leftKey || rightKey || keyPressed) && !movement.IsSplitting;
  if (!steering) {
    const bool splitHeld = count == 2 || input.isHeld(Key::Space);
    // Stopping comes before splitting: if space is held with no finger down while the fighter
    // moves, this update stops it, and the split waits until IsMoving is false.
    if (count == 0 && movement.IsMoving) {
      movement.StopMoving();
    } else if (splitHeld && !movement.IsSplitting) {
      movement.Split();
    } else if (!splitHeld && movement.IsSplitting) {
      movement.Unsplit();
    }
  } else {
    // An x of 0 stands for no touch position, which is why the left half excludes it below: 0.7
    // walks right, 0.3 left, and 0 leaves the choice to the keys.
    engine::Vec2 p{0, 0};
    if (count == 1 && cam) p = TouchExtensions::GetNormalizedPosition(*down[0], *cam);
    if (p.x > 0.5f || rightKey) {
      movement.Move(1);
    } else if ((p.x < 0.5f && p.x != 0) || leftKey) {
      movement.Move(-1);
    }
    LeftTap(p);
    RightTap(p);
  }
  // Stored after the tap checks, which need the previous count: over counts of 0, 1, 1 only the
  // second update sees a new touch.
  lastTouchCount = count;
}

bool SinglePlayerController::tapped(bool touchOnHalf, Key key, float& lastTime) {
  const engine::Input& input = engine::Input::of(world());
  // Going from two fingers to one is not a tap, because the last count was 2 and not 0.
  const bool touchTap = touchOnHalf && lastTouchCount == 0;
  if (!touchTap && !input.wentDown(key)) return false;
  const float now = static_cast<float>(world().time().time());
  const bool special = now - lastTime < TapDuration || (!touchTap && input.wentDownTwice(key));
  lastTime = now;
  if (touchTap) forInstparticles();
  return special;
}

void SinglePlayerController::LeftTap(engine::Vec2 normalizedPosition) {
  if (tapped(IsHoldingLeftTouch(normalizedPosition), Key::Left, lastTimeTappedLeft)) Character()->Movement->Armbreaker();
}

void SinglePlayerController::RightTap(engine::Vec2 normalizedPosition) {
  if (tapped(IsHoldingRightTouch(normalizedPosition), Key::Right, lastTimeTappedRight)) Character()->Movement->Headbutt();
}

void SinglePlayerController::forInstparticles() {
  const std::vector<const engine::Touch*> down = touchesDown(engine::Input::of(world()));
  if (!cam || down.empty()) return;
  TouchExtensions::SpawnTapEffect(world(), tapEffect, *cam, down[0]->position);
}

}  // namespace game
