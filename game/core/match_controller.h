#pragma once
// Runs the match on the loaded level: rounds, score panels and the end of the
// match. A campaign won by the left side is announced with its stars.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "game/core/level.h"

namespace game {

class MatchController : public engine::Component {
public:
  // What every part of a world reads of its match.
  struct Shared {
    engine::Event<const LevelCompletionData&> OnPlayerWon;
    engine::Ref<Level> currentLevels;  // the level of the running match
  };
  static engine::Event<const LevelCompletionData&>& OnPlayerWon(engine::World& world) {
    return world.service<Shared>().OnPlayerWon;
  }
  static Level* currentLevels(engine::World& world) { return world.service<Shared>().currentLevels.get(); }

  engine::Ref<Level> currentLevel;
  bool matchHasEnded = false;
  bool waitingForNextRound = false;

  // Begins a match on the loaded level.
  void StartMatch(Level& level);
};

}  // namespace game
