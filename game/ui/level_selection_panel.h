#pragma once
// The level-selection screen; the picked level and its flags belong to the
// session (game/session/session_choices.h). A level page carries one; its popbtn
// picks a level of the current game-mode button's list.

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "game/session/session_choices.h"

namespace game {

class GameManager;

class LevelSelectionPanel : public engine::Component {
public:
  using Shared = PickedLevel;
  static Shared& shared(engine::World& world) { return SessionChoices::of(world).level; }

  engine::Ref<GameManager> gameManager;  // found when first needed

  // Picks level `num` of the current game-mode button's list; a bad index picks nothing.
  void popbtn(int num);
};

}  // namespace game
