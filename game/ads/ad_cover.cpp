/*
 * Counts the open ads of a world, so overlapping ones pause the game once and only the last close
 * can resume it.
 */
#include "game/ads/ad_cover.h"

#include "game/core/time_controller.h"

namespace game {

void AdCover::opened(engine::World& world) {
  State& s = state(world);
  if (s.open++ > 0) return;
  s.pausedTheGame = !TimeController::IsPaused(world);
  if (s.pausedTheGame) TimeController::PauseNow(world);
}

void AdCover::closed(engine::World& world) {
  State& s = state(world);
  // A close without an open is ignored, keeping the count from going negative.
  if (s.open == 0 || --s.open > 0) return;
  if (s.pausedTheGame) TimeController::ResumeNow(world);
  s.pausedTheGame = false;
}

bool AdCover::isOpen(engine::World& world) { return state(world).open > 0; }

}  // namespace game
