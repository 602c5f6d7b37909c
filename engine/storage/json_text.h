#pragma once
// Reading the text of the player's JSON files (preferences, the save).

#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

// Parses `text`. A number too large for a double ("1e999") reads as its own
// text, so that one value is wrong instead of the whole file. Throws
// std::runtime_error "not valid JSON: ..." when the text is not JSON.
nlohmann::json parseJsonText(std::string_view text);

}  // namespace engine
