#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the component and data-asset types of game/effects by the names content uses.
void registerEffectsTypes(engine::TypeRegistry& types);

}  // namespace game
