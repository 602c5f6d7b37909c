#pragma once
// The level-selection screen's shared choices: the picked level and the flags
// of the level being played, which the arena and the computer opponent read.

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

class LevelSelectionPanel : public engine::Component {
public:
  struct Shared {
    int levelNumber = 0;  // index of the last picked level in its list
    bool ischeckRopeEnable = false;
    bool ischeckShurikenEnable = false;
  };
  static Shared& shared(engine::World& world) { return world.service<Shared>(); }
};

}  // namespace game
