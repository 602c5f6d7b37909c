#include "game/core/match_controller.h"

namespace game {

void MatchController::StartMatch(Level& level) {
  currentLevel = &level;
  world().service<Shared>().currentLevels = &level;
  stopAllRoutines();  // a pending revive of the last match
  matchHasEnded = false;
  waitingForNextRound = false;
}

}  // namespace game
