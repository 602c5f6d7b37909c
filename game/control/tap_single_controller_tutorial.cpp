/*
 * Each frame update() turns the tutorial flags shared through the world into calls on the
 * fighter's movement, so the shown move plays without the player's input. Touches decide nothing
 * but where a tap effect appears. The touch count is carried from one frame to the next to tell a
 * new touch from a held one.
 */
#include "game/control/tap_single_controller_tutorial.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "game/control/touch_extensions.h"

namespace game {

void TapSingleControllerTutorial::awake() { cam = world().findObjectOfType<engine::Camera>(); }

void TapSingleControllerTutorial::update() {
  game::Character* fighter = Character();
  if (!fighter || !fighter->Movement) return;
  CharacterMovement& movement = *fighter->Movement;
  const Flags& f = flags(world());
  std::vector<const engine::Touch*> down;
  for (const engine::Touch& touch : engine::Input::of(world()).touches()) {
    if (touch.phase != engine::TouchPhase::Ended) down.push_back(&touch);
  }
  const int count = static_cast<int>(down.size());
  // Split is not among these flags: it waits for a frame in which none of the four is set and the
  // fighter no longer moves, so a walk is stopped first.
  if (f.ischeckArmbreaker || f.ischeckHeadbutt || f.ischeckpunch || f.ischeckBlock) {
    engine::Vec2 p{0, 0};
    // With no touch, several touches or no camera, p stays (0, 0), which neither half's test below
    // accepts.
    if (count == 1 && cam) p = TouchExtensions::GetNormalizedPosition(*down[0], *cam);
    if (f.ischeckpunch) {
      movement.Move(1);
    } else if (f.ischeckBlock) {
      movement.Move(-1);
    }
    // The move is asked for every frame; the tap effect only for a touch
    // that came down this frame, else a held finger leaves one per frame.
    const bool newTouch = count == 1 && lastTouchCount == 0;
    const float now = static_cast<float>(world().time().time());
    if (f.ischeckArmbreaker) {
      movement.Unsplit();
      movement.Armbreaker();
      lastTimeTappedLeft = now;
      if (newTouch && p.x > 0 && p.x < 0.5f) spawnTapEffect(down[0]->position);
    }
    if (f.ischeckHeadbutt) {
      movement.Unsplit();
      movement.Headbutt();
      lastTimeTappedRight = now;
      if (newTouch && p.x > 0.5f) spawnTapEffect(down[0]->position);
    }
  } else if (movement.IsMoving) {
    movement.StopMoving();
  } else if (f.ischeckSplit) {
    movement.Split();
  } else {
    movement.Unsplit();
  }
  lastTouchCount = count;
}

void TapSingleControllerTutorial::spawnTapEffect(engine::Vec2 screenPosition) {
  if (cam) TouchExtensions::SpawnTapEffect(world(), tapEffect, *cam, screenPosition);
}

}  // namespace game
