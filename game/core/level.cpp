/*
 * Describes a level as one line of text; index 4 reads as number 5.
 */
#include "game/core/level.h"

namespace game {

std::string Level::ToString() const {
  return "LEVEL: GameMode = " + std::string(engine::enumName(gameMode)) + ", Index = " + std::to_string(index) +
         ", Number = " + std::to_string(index + 1);
}

}  // namespace game
