#pragma once
// The saved game state: campaign progress, both players' equipment, owned
// items and gold. Its field order is the key order of the save file.

#include <optional>
#include <vector>

#include "game/core/level.h"
#include "game/items/character_data.h"
#include "game/items/item.h"

namespace game {

class GameData {
public:
  std::vector<LevelCompletionData> classicLevelData;
  std::vector<LevelCompletionData> midbossLevelData;
  std::vector<LevelCompletionData> bossLevelData;
  std::optional<CharacterData> player1CharacterData;
  std::optional<CharacterData> player2CharacterData;
  std::vector<engine::AssetRef<Item>> items;
  int gold = 0;

  void fields(engine::FieldVisitor& v) {
    v("classicLevelData", classicLevelData)("midbossLevelData", midbossLevelData)("bossLevelData", bossLevelData)(
        "player1CharacterData", player1CharacterData)("player2CharacterData", player2CharacterData)("items", items)(
        "gold", gold);
  }

  // After reading a save: drops owned items no asset has any more (reported
  // as they were read), and sets star counts outside 0-3 back to none.
  void restored(engine::ReadContext& ctx);

  // Empties the three completion lists and the gold; items, equipment and coins stay.
  void Clear();
  // Records with stars in all three campaigns.
  int GetLevelsCompleted() const;
};

}  // namespace game
