#pragma once
// A game-mode button: the mode whose list a picked level refers to. The
// current one is the one enabled last, so a chapter page shown again picks
// from its own list.

#include "engine/core/world.h"
#include "game/types/game_types.h"
#include "game/ui/button_events.h"

namespace game {

class LevelSelector;

class LevelSelectionButton : public ButtonEvents {
public:
  // The game-mode button enabled last; null once it is gone.
  static LevelSelectionButton* instance(engine::World& world) {
    return world.singleton<LevelSelectionButton>().get();
  }

  GameMode gameMode = GameMode::Classic;
  engine::Ref<LevelSelector> levelSelector;  // found when enabled

  void fields(engine::FieldVisitor& v) override { v("gameMode", gameMode); }

  // Makes this button's mode the selector's.
  void OnClick() override;

protected:
  void onEnable() override;
};

}  // namespace game
