#pragma once
// The authored state machines of every template and scene, checked as a
// whole graph: what a single file's read cannot see (a parameter used in one
// state file and missing from the blackboard file).

#include <vector>

#include "engine/assets/asset_database.h"

namespace game {

std::vector<engine::AssetError> checkStateMachines(engine::AssetDatabase& assets);

}  // namespace game
