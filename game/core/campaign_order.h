#pragma once
// The campaign's order: the classic levels, then the midboss levels, then the
// boss levels. What follows a won level, which background and arena a level
// is fought in, and the prefix of each list's unlock flags.

#include <optional>
#include <string>

#include "game/core/game_settings.h"
#include "game/types/game_types.h"

namespace game {

struct LevelPlace {
  GameMode mode = GameMode::Classic;
  int index = 0;
};

// The list played after `mode`'s; none after the boss levels.
std::optional<GameMode> modeAfter(GameMode mode);
// The gameplay background of a level's chapter, as its chapter page shows it:
// eight levels to a chapter, the classic levels from 0, the midboss levels
// from 3, the boss levels on 5.
int chapterBackground(GameMode mode, int index);
// The arena of a level count (a level's index, or how many of its list were
// won): eight levels to an arena, the last of `arenas` past the end.
int arenaFor(int levels, int arenas);
// The prefix of a list's unlock flags: "Classic", "Midboss", "Boss".
std::string lockKey(GameMode mode);
// "Classic3": the stored flag that unlocks the level.
std::string unlockFlag(const LevelPlace& place);
// The level after `won`: the next of its list, else the first of the next list; none after the last boss level.
std::optional<LevelPlace> levelAfter(GameSettings& settings, const LevelPlace& won);

}  // namespace game
