#include "game/core/game_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/asset_database.h"
#include "engine/assets/saved_record.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/log/problem_tally.h"
#include "engine/platform/app_storage.h"
#include "engine/platform/input.h"
#include "engine/storage/atomic_file.h"
#include "game/session/coins.h"
#include "game/core/level_loader.h"
#include "game/core/match_controller.h"
#include "game/session/preference_keys.h"

namespace game {

std::filesystem::path GameManager::savePath() { return engine::AppStorage::of(world()).dataDirectory() / Filename; }

void GameManager::awake() {
  // A reference to the world's own slot, so the assignment below is what later managers find.
  engine::Ref<GameManager>& instance = world().singleton<GameManager>();
  if (instance) {
    // A manager from an earlier scene lives on and keeps the state.
    world().destroy(gameObject());
    return;
  }
  if (!settings) {
    // Without its settings the manager cannot build the state; it stays off so
    // it never writes a fresh state over the player's save.
    engine::log::error("GameManager on \"", gameObject().name(),
                       "\" has no settings; the save is neither read nor written");
    setEnabled(false);
    return;
  }
  instance = this;
  world().dontDestroyOnLoad(gameObject());
  SetLevelIndices();
}

void GameManager::onEnable() {
  LevelLoader::OnFinishedLoadingLevel(world()).subscribe(this, [this](Level& level) { OnFinishedLoadingLevel(level); });
  MatchController::OnPlayerWon(world()).subscribe(this, [this](const LevelCompletionData& data) { OnPlayerWon(data); });
  Load();
  AddStartItems();
  // Registered last, so a save asked for by the storage cannot write the state before Load() has
  // filled it.
  engine::AppStorage::of(world()).addWriter(this, Filename, [this] { Save(); });
}

void GameManager::onDisable() {
  MatchController::OnPlayerWon(world()).unsubscribe(this);
  LevelLoader::OnFinishedLoadingLevel(world()).unsubscribe(this);
  engine::AppStorage& storage = engine::AppStorage::of(world());
  // Saved while the writer is still registered, so this state is included. The writer captures
  // this manager and must be gone before it is.
  storage.save();
  storage.removeWriter(this);
}

void GameManager::update() {
  // One press would wipe a player's progress without asking: a developer's key only.
  if (developerKeys && engine::Input::of(world()).wentDown(settings->clearSaveDataKey)) gameData_.Clear();
}

// The index ties a level to its completion record in GetStars and UpdateLevelData. Each mode
// counts from 0, and an empty entry still uses up its number, so the third entry has index 2
// either way.
void GameManager::SetLevelIndices() {
  for (GameMode mode : {GameMode::Classic, GameMode::Midboss, GameMode::Boss}) {
    auto& levels = settings->GetLevels(mode);
    for (size_t i = 0; i < levels.size(); ++i) {
      if (levels[i]) levels[i]->index = static_cast<int>(i);
    }
  }
}

void GameManager::Load() {
  const std::filesystem::path path = savePath();
  try {
    if (std::optional<std::string> text = engine::readWholeFile(path)) {
      const std::vector<engine::AssetError> skipped =
          engine::restoreFromSavedText(gameData_, *text, path.string(), engine::AssetDatabase::of(world()));
      engine::ProblemTally tally;
      for (const auto& p : skipped) tally.add(p.location, "save file " + p.message() + "; skipped, the rest is loaded");
      tally.logErrors();
      if (!skipped.empty()) saveFile_.partlyRead();
    }
  } catch (const engine::UnreadableFile& e) {
    // Its text may be whole: the game plays on from the defaults and leaves it be.
    engine::log::error(e.what(), "; the save file is left as it is, and this run's progress is not saved over it");
    saveFile_.unread();
    engine::AppStorage::of(world()).reportUnread(Filename, e.reason());
  } catch (const std::exception& e) {
    engine::log::error("save file ", e.what());
    saveFile_.unusable(path);
  }

  preparePlayer(gameData_.player1CharacterData, settings->defaultPlayer1CharacterSettings.get(),
                "defaultPlayer1CharacterSettings");
  preparePlayer(gameData_.player2CharacterData, settings->defaultPlayer2CharacterSettings.get(),
                "defaultPlayer2CharacterSettings");
}

// Saved data comes first, then the default look from the settings, then a bare one; data holds a
// value on return in each case.
void GameManager::preparePlayer(std::optional<CharacterData>& data, const CharacterSettings* look,
                                const char* field) {
  if (data) {
    data->Load();
  } else if (look) {
    data.emplace(*look);
  } else {
    engine::log::error(settings->path(), " has no ", field, "; the fighter gets the bare default look");
    data.emplace().Load();
  }
}

void GameManager::Save() {
  const std::filesystem::path path = savePath();
  if (saveFile_.beforeWrite(path)) {
    engine::writeFileAtomically(path, engine::savedText(gameData_), engine::AppStorage::of(world()).durability());
  }
}

// Runs after each load, so the search keeps items already in the save from being added twice, and
// a new start item still reaches an old save.
void GameManager::AddStartItems() {
  for (const auto& item : settings->startItems) {
    if (!item) continue;  // the owned list never holds an empty entry
    if (std::find(gameData_.items.begin(), gameData_.items.end(), item) == gameData_.items.end()) {
      gameData_.items.push_back(item);
    }
  }
}

std::vector<LevelCompletionData>& GameManager::completionList(GameMode gameMode) {
  switch (gameMode) {
    case GameMode::Classic: return gameData_.classicLevelData;
    case GameMode::Midboss: return gameData_.midbossLevelData;
    case GameMode::Boss: return gameData_.bossLevelData;
  }
  throw std::invalid_argument("Unknown gamemode");
}

int GameManager::GetLevelCompletionCount(GameMode gameMode) {
  return static_cast<int>(completionList(gameMode).size());
}

int GameManager::GetStars(const Level& level) {
  // at() throws for a level without a record, and a negative index becomes a huge size_t and
  // throws as well. Ask only for indexes below GetLevelCompletionCount().
  return completionList(level.gameMode).at(static_cast<size_t>(level.index)).stars;
}

void GameManager::OnFinishedLoadingLevel(Level& level) {
  if (auto* match = world().findObjectOfType<MatchController>()) match->StartMatch(level);
}

void GameManager::OnPlayerWon(const LevelCompletionData& data) {
  const GameMode mode = data.level ? data.level->gameMode : GameMode::Classic;
  if (data.level && (mode == GameMode::Classic || mode == GameMode::Midboss || mode == GameMode::Boss)) {
    UpdateLevelData(completionList(mode), data);
  }
  const int pay = paidForStars(data.stars, settings->goldPerStar);
  engine::Preferences& prefs = engine::AppStorage::of(world()).preferences();
  prefs.setInt(PreferenceKeys::Coins, addSaturated(prefs.getInt(PreferenceKeys::Coins), pay));
  gameData_.gold = addSaturated(gameData_.gold, pay);
}

// With three records, a win at index 1 replaces the second and a win at index 3 is appended as the
// fourth.
void GameManager::UpdateLevelData(std::vector<LevelCompletionData>& list, const LevelCompletionData& data) {
  const int i = data.level->index;
  if (i >= 0 && static_cast<size_t>(i) < list.size()) {
    list[static_cast<size_t>(i)] = data;
  } else {
    list.push_back(data);
  }
}

void CharacterUtility::SetPlayerScaleBasedOnGameMode(engine::World& world, GameMode gameMode) {
  float scale = 0;
  switch (gameMode) {
    case GameMode::Classic: scale = 1; break;
    case GameMode::Midboss: scale = 1.05f; break;
    case GameMode::Boss: scale = 1.15f; break;
    default: throw std::invalid_argument("Unknown game mode");
  }
  if (GameManager* manager = GameManager::Instance(world)) manager->GameData().player1CharacterData->scale = scale;
}

}  // namespace game
