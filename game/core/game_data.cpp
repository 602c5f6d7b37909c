/*
 * Repairs the saved state after a read, empties it on request and counts the finished levels
 * across its three lists.
 */
#include "game/core/game_data.h"

#include <algorithm>
#include <string>
#include <utility>

namespace game {

void GameData::restored(engine::ReadContext& ctx) {
  // Owned items that no longer resolve equal a default-made reference, so one erase drops them
  // all.
  std::erase(items, engine::AssetRef<Item>());
  const std::pair<const char*, std::vector<LevelCompletionData>*> lists[] = {
      {"classicLevelData", &classicLevelData}, {"midbossLevelData", &midbossLevelData}, {"bossLevelData", &bossLevelData}};
  for (const auto& [key, list] : lists) {
    for (size_t i = 0; i < list->size(); ++i) {
      // A reference, so the record itself is corrected: 4 stars become 0, reported under a name
      // such as bossLevelData[2].stars.
      int& stars = (*list)[i].stars;
      engine::keepIfValid(stars >= 0 && stars <= 3, ctx, std::string(key) + "[" + std::to_string(i) + "].stars", stars,
                          0, "a star count from 0 to 3");
    }
  }
}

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
