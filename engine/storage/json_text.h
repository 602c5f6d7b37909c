#pragma once
// Reading the text of the player's JSON files (preferences, the save).

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// `text` with every value that is a number too large for a double ("1e999")
// put in quotes, in one pass; everything else is left byte for byte.
std::string quoteNumbersBeyondDouble(std::string_view text);

// Parses `text` once. A number too large for a double reads as its own text,
// so that one value is wrong instead of the whole file. Throws
// std::runtime_error "not valid JSON: ..." when the text is not JSON.
nlohmann::json parseJsonText(std::string_view text);

// The whole number `v` holds when it lies within [min, max], checked before
// any conversion (a huge or fractional number never reaches one).
std::optional<int> wholeNumberIn(const nlohmann::json& v, int min, int max);

}  // namespace engine
