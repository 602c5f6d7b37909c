#pragma once
// One fight: the walls of the arena, the computer fighters, and how the match
// is played; and the record the save file keeps of a won level.

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/object_assets.h"
#include "game/fighter/character_settings.h"
#include "game/types/game_types.h"

namespace game {

struct WallData {
  Side side = Side::Left;
  engine::AssetRef<engine::Template> wallTemplate;
  void fields(engine::FieldVisitor& v) { v("side", side)("wallTemplate", wallTemplate); }
};

// Kept for content that names a floor template; nothing reads it.
struct FloorData {
  engine::AssetRef<engine::Template> floorTemplate;
  void fields(engine::FieldVisitor& v) { v("floorTemplate", floorTemplate); }
};

class Level : public engine::DataAsset {
public:
  GameMode gameMode = GameMode::Classic;
  std::vector<WallData> walls;
  std::vector<engine::AssetRef<CharacterSettings>> enemyCharacters;
  bool excludePlayer = false;
  EnemyType enemyType = EnemyType::AI;
  bool isVersusMatch = false;
  bool ischeckRope = false;
  bool ishcekShuriken = false;
  int index = 0;  // position in its campaign list, numbered at start-up

  void fields(engine::FieldVisitor& v) override {
    v("gameMode", gameMode)("walls", walls)("enemyCharacters", enemyCharacters)("excludePlayer", excludePlayer)(
        "enemyType", enemyType)("isVersusMatch", isVersusMatch)("ischeckRope", ischeckRope)(
        "ishcekShuriken", ishcekShuriken)("index", index);
  }

  // "LEVEL: GameMode = Boss, Index = 4, Number = 5"
  std::string ToString() const;
};

struct LevelCompletionData {
  engine::AssetRef<Level> level;
  int stars = 0;

  LevelCompletionData() = default;
  LevelCompletionData(Level* wonLevel, int starCount) : level(wonLevel), stars(starCount) {}

  void fields(engine::FieldVisitor& v) { v("level", level)("stars", stars); }
};

}  // namespace game
