#include "game/register_types.h"

#include "engine/core/type_registry.h"
#include "game/core/arena_settings.h"
#include "game/core/game_manager.h"
#include "game/core/game_settings.h"
#include "game/core/level.h"
#include "game/core/match_controller.h"
#include "game/fighter/character_settings.h"
#include "game/items/character_colors.h"
#include "game/items/item.h"

namespace game {

void registerTypes() {
  auto& types = engine::typeRegistry();
  types.dataAsset<GameSettings>("GameSettings");
  types.dataAsset<Level>("Level");
  types.dataAsset<ArenaSettings>("ArenaSettings");
  types.dataAsset<CharacterSettings>("CharacterSettings");
  types.dataAsset<Item>("Item");
  types.dataAsset<CharacterColors>("CharacterColors");
  types.component<GameManager>("GameManager");
  types.component<MatchController>("MatchController");
}

}  // namespace game
