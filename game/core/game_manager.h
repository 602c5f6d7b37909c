#pragma once
// The one long-lived owner of the saved state. It reads "GameData.txt" when
// enabled, records campaign wins and pays for them, and writes the file back
// when disabled and with the preferences on every save moment of the app's
// storage (a frame that changed something, the background, quitting). A bad
// value in the file is reported and skipped, and the file as it was is kept
// beside it before the first save; a file that is no JSON object is moved
// aside whole. A file that is there but cannot be read is left as it is: the
// run starts from the defaults and never writes over it. Without its settings
// the manager reports it and stays off.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/storage/damaged_file.h"
#include "game/core/developer_build.h"
#include "game/core/game_data.h"
#include "game/core/game_settings.h"

namespace game {

class GameManager : public engine::Component {
public:
  static constexpr const char* Filename = "GameData.txt";
  // The world's manager; null before one is created and once it is destroyed.
  static GameManager* Instance(engine::World& world) { return world.singleton<GameManager>().get(); }

  engine::AssetRef<GameSettings> settings;
  // Not authored: the build decides (RAGDUEL_DEVELOPER_KEYS); a test may switch them on.
  bool developerKeys = DeveloperKeys;

  void fields(engine::FieldVisitor& v) override { v("settings", settings); }

  game::GameData& GameData() { return gameData_; }
  void setGameData(game::GameData data) { gameData_ = std::move(data); }

  void Load();
  void Save();
  void AddStartItems();
  void SetLevelIndices();
  // Throws std::invalid_argument "Unknown gamemode" for a value outside the three modes.
  int GetLevelCompletionCount(GameMode gameMode);
  // The stars of the level's record; the level must be within its list.
  int GetStars(const Level& level);
  void OnFinishedLoadingLevel(Level& level);
  void OnPlayerWon(const LevelCompletionData& data);
  static void UpdateLevelData(std::vector<LevelCompletionData>& list, const LevelCompletionData& data);

  std::filesystem::path savePath();

protected:
  void awake() override;
  void onEnable() override;
  void update() override;
  void onDisable() override;

private:
  std::vector<LevelCompletionData>& completionList(GameMode gameMode);
  // The saved look of a player, else the authored default, else (reported) the record's own.
  void preparePlayer(std::optional<CharacterData>& data, const CharacterSettings* look, const char* field);

  game::GameData gameData_;
  engine::DamagedFile saveFile_;
};

// Sizes the first player's saved fighter by the campaign it plays.
struct CharacterUtility {
  // 1 for Classic, 1.05 for Midboss, 1.15 for Boss; throws "Unknown game mode" otherwise.
  static void SetPlayerScaleBasedOnGameMode(engine::World& world, GameMode gameMode);
};

}  // namespace game
