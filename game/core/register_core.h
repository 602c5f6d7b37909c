#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the component and data-asset types of game/core by the names content uses.
void registerCoreTypes(engine::TypeRegistry& types);

}  // namespace game
