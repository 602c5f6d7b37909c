#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the component and data-asset types of game/fighter by the names content uses.
void registerFighterTypes(engine::TypeRegistry& types);

}  // namespace game
