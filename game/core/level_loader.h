#pragma once
// Loads a level into the arena behind a fade; the end of every load is
// announced with the loaded level.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "game/core/level.h"

namespace game {

class LevelLoader : public engine::Component {
public:
  struct Shared {
    engine::Event<Level&> OnFinishedLoadingLevel;
  };
  static engine::Event<Level&>& OnFinishedLoadingLevel(engine::World& world) {
    return world.service<Shared>().OnFinishedLoadingLevel;
  }
};

}  // namespace game
