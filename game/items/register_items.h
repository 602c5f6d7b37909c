#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the component and data-asset types of game/items by the names content uses.
void registerItemsTypes(engine::TypeRegistry& types);

}  // namespace game
