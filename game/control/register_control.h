#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the component and data-asset types of game/control by the names content uses.
void registerControlTypes(engine::TypeRegistry& types);

}  // namespace game
