#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the component and data-asset types of game/extras by the names content uses.
void registerExtrasTypes(engine::TypeRegistry& types);

}  // namespace game
