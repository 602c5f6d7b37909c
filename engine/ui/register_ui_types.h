#pragma once

namespace engine {

// Registers the interface components by the names the content uses.
void registerUiTypes();

}  // namespace engine
