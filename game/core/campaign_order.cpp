#include "game/core/campaign_order.h"

#include <algorithm>

#include "engine/core/fields.h"

namespace game {

std::optional<GameMode> modeAfter(GameMode mode) {
  switch (mode) {
    case GameMode::Classic: return GameMode::Midboss;
    case GameMode::Midboss: return GameMode::Boss;
    case GameMode::Boss: return std::nullopt;
  }
  return std::nullopt;
}

int chapterBackground(GameMode mode, int index) {
  constexpr int LevelsPerChapter = 8;
  const int chapter = index / LevelsPerChapter;
  switch (mode) {
    case GameMode::Classic: return std::clamp(chapter, 0, 2);
    case GameMode::Midboss: return 3 + std::clamp(chapter, 0, 1);
    case GameMode::Boss: return 5;
  }
  return 0;
}

int arenaFor(int levels, int arenas) {
  constexpr int LevelsPerArena = 8;
  return std::clamp(levels / LevelsPerArena, 0, arenas - 1);
}

std::string lockKey(GameMode mode) {
  return std::string(engine::EnumNames<GameMode>::names.at(static_cast<size_t>(mode)));
}

std::string unlockFlag(const LevelPlace& place) { return lockKey(place.mode) + std::to_string(place.index); }

std::optional<LevelPlace> levelAfter(GameSettings& settings, const LevelPlace& won) {
  const int count = static_cast<int>(settings.GetLevels(won.mode).size());
  if (won.index + 1 < count) return LevelPlace{won.mode, won.index + 1};
  if (std::optional<GameMode> next = modeAfter(won.mode)) {
    if (!settings.GetLevels(*next).empty()) return LevelPlace{*next, 0};
  }
  return std::nullopt;
}

}  // namespace game
