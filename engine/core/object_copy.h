#pragma once
// Deep copies of object trees with every component's field values; references
// into the copied trees then follow the copies.

#include <memory>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

// Copies each tree, then remaps the references of all copies together, so
// references between the trees follow the copies too.
std::vector<std::unique_ptr<GameObject>> copyTrees(const std::vector<const GameObject*>& originals);

void copyFields(Component& to, Component& from);

}  // namespace engine
