#pragma once
// Reading the text of the player's JSON files (preferences, the save).

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

// Parses `text`. A number too large for a double ("1e999") reads as its own
// text, so that one value is wrong instead of the whole file. Throws
// std::runtime_error "not valid JSON: ..." when the text is not JSON.
nlohmann::json parseJsonText(std::string_view text);

// The whole number `v` holds when it lies within [min, max], checked before
// any conversion (a huge or fractional number never reaches one).
std::optional<int> wholeNumberIn(const nlohmann::json& v, int min, int max);

}  // namespace engine
