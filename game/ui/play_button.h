#pragma once
// Plays a campaign level: the picked one (replayCheck) or the next one on
// its chapter's background, and at the end of a list the first level of the
// next list.
// The arena follows how many levels of the list were won, eight to an arena.

#include "engine/core/world.h"
#include "game/types/game_types.h"
#include "game/ui/button_events.h"

namespace game {

class PlayButton : public ButtonEvents {
public:
  struct Shared {
    int levelsNo = 0;  // index of the level the next play loads in its list
  };
  static int& levelsNo(engine::World& world) { return world.service<Shared>().levelsNo; }

  GameMode gameMode = GameMode::Classic;
  bool replayCheck = false;

  void fields(engine::FieldVisitor& v) override { v("gameMode", gameMode)("replayCheck", replayCheck); }

  // Loads the level and shows the match; a level that cannot be loaded changes nothing.
  void OnClick() override;
  // False, reported, when there is no such level or nowhere to load it.
  bool LoadLatestLevel();

private:
  // Past the end of its list the button moves on to the next list.
  void stepOverEndOfMode();
};

}  // namespace game
