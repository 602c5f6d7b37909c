#pragma once
// Loads a level into the arena behind a fade; the end of every load is
// announced with the loaded level.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/level.h"

namespace game {

class LevelLoader : public engine::Component {
public:
  static inline engine::Event<Level&> OnFinishedLoadingLevel;
};

}  // namespace game
