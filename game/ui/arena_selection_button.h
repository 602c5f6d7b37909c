#pragma once
// One arena's button on the level-selection screen: a click browses to its arena.

#include "game/core/arena_settings.h"
#include "game/ui/button_events.h"

namespace game {

class ArenaSelectionButton : public ButtonEvents {
public:
  int ArenaIndex = 0;

  void fields(engine::FieldVisitor& v) override { v("ArenaIndex", ArenaIndex); }

  void OnClick() override;
  // Shows the arena's selection picture on the first image of the button or its children.
  void setArena(const ArenaSettings& arena);
};

}  // namespace game
