#include "game/register_types.h"

#include "engine/core/type_registry.h"
#include "game/ads/register_ads.h"
#include "game/control/register_control.h"
#include "game/core/register_core.h"
#include "game/effects/register_effects.h"
#include "game/extras/register_extras.h"
#include "game/fighter/register_fighter.h"
#include "game/items/register_items.h"
#include "game/ui/register_ui.h"

namespace game {

// Each folder registers its own types, lowest first.
void registerTypes() {
  auto& types = engine::typeRegistry();
  registerEffectsTypes(types);
  registerFighterTypes(types);
  registerItemsTypes(types);
  registerCoreTypes(types);
  registerControlTypes(types);
  registerAdsTypes(types);
  registerUiTypes(types);
  registerExtrasTypes(types);
}

}  // namespace game
