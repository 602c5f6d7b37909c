#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the component and data-asset types of game/ads by the names content uses.
void registerAdsTypes(engine::TypeRegistry& types);

}  // namespace game
