#pragma once
// The level-selection screen's choices of mode and arena: the mode picked on
// the game-mode buttons and the arena being browsed.

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "game/types/game_types.h"

namespace game {

class GameManager;

class LevelSelector : public engine::Component {
public:
  // The scene's selector, looked up again once the one kept is gone; null without one.
  static LevelSelector* find(engine::World& world);

  GameMode SelectedGameMode = GameMode::Classic;
  int arenaIndex = 0;
  engine::Ref<GameManager> gameManager;

  void fields(engine::FieldVisitor& v) override { v("SelectedGameMode", SelectedGameMode); }

  void LoadNextLevelSelectionPanel();
  void LoadPreviousLevelSelectionPanel();
  void LoadLevelSelectionPanelWithArenaIndex(int index);
  void DestroyOldLevelSelectionPanel();

protected:
  void awake() override;

private:
  void stepArena(int by);
};

}  // namespace game
