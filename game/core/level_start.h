#pragma once
// Starting a campaign level straight away, without the menus: the developer's
// shortcut `--level classic:3`. The arena follows the play button's rule
// (eight levels to an arena) and the background the level's chapter, unless
// one is asked for.

#include <optional>
#include <string>

#include "engine/core/world.h"
#include "game/types/game_types.h"

namespace game {

struct LevelChoice {
  GameMode mode = GameMode::Classic;
  int number = 1;  // 1-based, as the player counts
  std::optional<int> background;

  // "classic:3", "midboss:1", "boss:16" (any case); false for anything else.
  static bool parse(const std::string& text, LevelChoice& out);
};

// Asks the scene's loader for the level behind the fade. Empty on success,
// otherwise what is wrong (no loader, no such level...).
std::string StartLevel(engine::World& world, const LevelChoice& choice);

}  // namespace game
