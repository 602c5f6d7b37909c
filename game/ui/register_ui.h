#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the component and data-asset types of game/ui by the names content uses.
void registerUiTypes(engine::TypeRegistry& types);

}  // namespace game
