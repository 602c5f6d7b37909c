#pragma once
// A recipe made into the samples of its file.

#include <cstdint>
#include <vector>

#include "tools/sound-synth/recipe.h"

namespace synth {

// Throws RecipeError naming the file when the recipe comes out silent.
std::vector<std::int16_t> render(const Recipe& recipe);

}  // namespace synth
