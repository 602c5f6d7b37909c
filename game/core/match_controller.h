#pragma once
// Runs the match on the loaded level: rounds, score panels and the end of the
// match. A campaign won by the left side is announced with its stars.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/level.h"

namespace game {

class MatchController : public engine::Component {
public:
  static inline engine::Event<const LevelCompletionData&> OnPlayerWon;
  static inline Level* currentLevels = nullptr;  // the level of the running match, for every part to read

  Level* currentLevel = nullptr;
  bool matchHasEnded = false;
  bool waitingForNextRound = false;

  // Begins a match on the loaded level.
  void StartMatch(Level& level);
};

}  // namespace game
