#pragma once

namespace engine {

// Registers the physics components and the PhysicsMaterial data asset by the
// names the content uses.
void registerPhysicsTypes();

}  // namespace engine
