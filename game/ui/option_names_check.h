#pragma once
// The store's option buttons, checked across every template and scene: an
// option named to eyesChange, helmetChange or weaponsChange must end in its
// option number, a digit from 1 to 9 (the empty name means none). Colour
// options go by palette name and are not numbered.

#include <vector>

#include "engine/assets/asset_database.h"

namespace game {

std::vector<engine::AssetError> checkOptionNames(engine::AssetDatabase& assets);

}  // namespace game
