#pragma once
// While a full-screen ad covers the screen the game's clock stands still, as
// a phone pauses the app behind an ad, and no other ad may be asked for. A
// game that was paused already stays paused when the ad closes.

#include "engine/core/world.h"

namespace game {

class AdCover {
public:
  static void opened(engine::World& world);
  static void closed(engine::World& world);
  static bool isOpen(engine::World& world);

private:
  struct State {
    int open = 0;
    bool pausedTheGame = false;
  };
  static State& state(engine::World& world) { return world.service<State>(); }
};

}  // namespace game
