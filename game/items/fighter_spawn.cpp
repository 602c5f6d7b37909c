/*
 * Builds a fighter from the scene's look, then names, places and dresses it.
 */
#include "game/items/fighter_spawn.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/fighter/character.h"
#include "game/items/character_dresser.h"
#include "game/items/character_factory.h"

namespace game {

void FighterSpawn::start() {
  auto* factory = world().findObjectOfType<CharacterFactory>();
  if (!factory) {
    engine::log::error("FighterSpawn \"", gameObject().name(), "\": the scene has no CharacterFactory");
    return;
  }
  // A copy, because loading and dressing write to the item map; Load must precede Create, which
  // reads the colour from that map.
  CharacterData data = look;
  data.Load();
  Character* fighter = factory->Create(data);
  if (!fighter) return;
  fighter->gameObject().setName(fighterName);
  fighter->transform().setPosition(transform().position());
  CharacterDresser::Dress(world(), *fighter, data);
}

}  // namespace game
