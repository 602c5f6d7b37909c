#pragma once
// The level-selection screen's shared choices: the picked level and the flags
// of the level being played, which the arena and the computer opponent read.
// A level page carries one; its popbtn picks a level of the current
// game-mode button's list.

#include <string>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

class GameManager;

class LevelSelectionPanel : public engine::Component {
public:
  struct Shared {
    int levelNumber = 0;  // index of the last picked level in its list
    bool ischeckRopeEnable = false;
    bool ischeckShurikenEnable = false;
    std::string lockKey;  // the lock key of the last pressed level button
  };
  static Shared& shared(engine::World& world) { return world.service<Shared>(); }

  engine::Ref<GameManager> gameManager;  // found when first needed

  // Picks level `num` of the current game-mode button's list; a bad index picks nothing.
  void popbtn(int num);
};

}  // namespace game
