#include "game/items/register_items.h"

#include "engine/core/type_registry.h"
#include "game/items/buy_product.h"
#include "game/items/character_change_anima.h"
#include "game/items/character_colors.h"
#include "game/items/character_factory.h"
#include "game/items/fighter_spawn.h"
#include "game/items/game_managers2.h"
#include "game/items/item.h"
#include "game/items/item_factories.h"
#include "game/items/weapons_change.h"

namespace game {

void registerItemsTypes(engine::TypeRegistry& types) {
  types.dataAsset<Item>("Item");
  types.dataAsset<CharacterColors>("CharacterColors");
  types.component<GameManagers2>("GameManagers2");
  types.component<BuyProduct>("BuyProduct").op("buyproductcash", &BuyProduct::buyproductcash);
  types.component<CharacterChangeAnima>("CharacterChangeAnima");
  types.component<WeaponsChange>("WeaponsChange");
  types.component<CharacterFactory>("CharacterFactory");
  types.component<HeadwearFactory>("HeadwearFactory");
  types.component<WeaponFactory>("WeaponFactory");
  types.component<EyesFactory>("EyesFactory");
  types.component<FaceFactory>("FaceFactory");
  types.component<BeltFactory>("BeltFactory");
  types.component<FighterSpawn>("FighterSpawn");
}

}  // namespace game
