#include "game/core/game_data.h"

#include <algorithm>

namespace game {

void GameData::Clear() {
  classicLevelData.clear();
  midbossLevelData.clear();
  bossLevelData.clear();
  gold = 0;
}

int GameData::GetLevelsCompleted() const {
  int completed = 0;
  for (const auto* list : {&classicLevelData, &midbossLevelData, &bossLevelData}) {
    completed += static_cast<int>(
        std::count_if(list->begin(), list->end(), [](const LevelCompletionData& d) { return d.stars > 0; }));
  }
  return completed;
}

}  // namespace game
