/*
 * Picks the campaign list for a game mode and returns it by reference, so a caller's change
 * reaches the asset itself.
 */
#include "game/core/game_settings.h"

#include <stdexcept>

namespace game {

std::vector<engine::AssetRef<Level>>& GameSettings::GetLevels(GameMode gameMode) {
  switch (gameMode) {
    case GameMode::Classic: return classicLevels;
    case GameMode::Midboss: return midbossLevels;
    case GameMode::Boss: return bossLevels;
  }
  throw std::invalid_argument("Unknown GameMode");
}

}  // namespace game
