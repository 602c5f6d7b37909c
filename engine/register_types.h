#pragma once

namespace engine {

// Registers the engine's own component types and file kinds (pictures).
void registerEngineTypes();

}  // namespace engine
