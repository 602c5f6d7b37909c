#include "game/core/game_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/asset_database.h"
#include "engine/assets/saved_record.h"
#include "engine/log/log.h"
#include "engine/core/world.h"
#include "engine/platform/app_storage.h"
#include "engine/platform/input.h"
#include "engine/storage/atomic_file.h"
#include "game/core/level_loader.h"
#include "game/core/match_controller.h"

namespace game {

std::filesystem::path GameManager::savePath() { return engine::AppStorage::of(world()).dataDirectory() / Filename; }

void GameManager::awake() {
  engine::Ref<GameManager>& instance = world().singleton<GameManager>();
  if (instance) {
    // A manager from an earlier scene lives on and keeps the state.
    world().destroy(gameObject());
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
  engine::AppStorage::of(world()).addWriter(this, Filename, [this] { Save(); });
}

void GameManager::onDisable() {
  MatchController::OnPlayerWon(world()).unsubscribe(this);
  LevelLoader::OnFinishedLoadingLevel(world()).unsubscribe(this);
  engine::AppStorage& storage = engine::AppStorage::of(world());
  storage.save();
  storage.removeWriter(this);
}

void GameManager::update() {
  if (settings && engine::Input::of(world()).wentDown(settings->clearSaveDataKey)) gameData_.Clear();
}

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
  std::optional<std::string> text;
  std::vector<engine::AssetError> problems;
  try {
    text = engine::readWholeFile(path);
  } catch (const std::exception& e) {
    problems.push_back({path.string(), "", e.what()});
  }
  if (text) {
    game::GameData restored = gameData_;
    problems = engine::restoreFromSavedText(restored, *text, path.string(), engine::AssetDatabase::of(world()));
    if (problems.empty()) gameData_ = std::move(restored);
  }
  if (!problems.empty()) {
    // Never lose the player's progress to a broken file: keep it aside and start fresh.
    for (const auto& p : problems) engine::log::error("save file ", p.message());
    try {
      engine::log::error("moved the unreadable save file to ", engine::moveAside(path).string(),
                         "; starting from a fresh state");
    } catch (const std::exception& e) {
      engine::log::error(e.what());
    }
  }

  if (gameData_.player1CharacterData) gameData_.player1CharacterData->Load();
  else gameData_.player1CharacterData.emplace(*settings->defaultPlayer1CharacterSettings);
  if (gameData_.player2CharacterData) gameData_.player2CharacterData->Load();
  else gameData_.player2CharacterData.emplace(*settings->defaultPlayer2CharacterSettings);
}

void GameManager::Save() { engine::writeFileAtomically(savePath(), engine::savedText(gameData_)); }

void GameManager::AddStartItems() {
  for (const auto& item : settings->startItems) {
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
  const int pay = data.stars * settings->goldPerStar;
  engine::AppStorage& storage = engine::AppStorage::of(world());
  storage.preferences().setInt("Coins", storage.preferences().getInt("Coins") + pay);
  gameData_.gold += pay;
}

void GameManager::UpdateLevelData(std::vector<LevelCompletionData>& list, const LevelCompletionData& data) {
  const int i = data.level->index;
  if (i >= 0 && static_cast<size_t>(i) < list.size()) {
    list[static_cast<size_t>(i)] = data;
  } else {
    list.push_back(data);
  }
}

}  // namespace game
