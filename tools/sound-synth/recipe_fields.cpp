/*
 * Reads the values of one JSON object and throws RecipeError at the first one that is missing, of
 * the wrong type or out of range. The typed readers all go through get, which records the key.
 * refuseUnread compares the object's keys with that record, so it has to run after the last read.
 * The object is held by reference and must outlive its reader.
 */
#include "tools/sound-synth/recipe_fields.h"

#include <sstream>

namespace synth {

// A stream drops trailing zeros, where std::to_string would give 0.050000.
std::string shown(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

Fields::Fields(const Json& object, std::string where) : object_(object), where_(std::move(where)) {
  if (!object_.is_object()) fail("expected an object, got " + object_.dump());
}

void Fields::fail(const std::string& what) const { throw RecipeError(where_ + ": " + what); }

const Json& Fields::get(const char* key) {
  const auto it = object_.find(key);
  if (it == object_.end()) fail(std::string("missing \"") + key + "\"");
  // Only get marks a key as read: one merely tested with has still counts as unknown.
  read_.insert(key);
  return *it;
}

const Json& Fields::array(const char* key) {
  const Json& value = get(key);
  if (!value.is_array() || value.empty()) fail(std::string("\"") + key + "\" must be a list of at least one");
  return value;
}

std::string Fields::text(const char* key) {
  const Json& value = get(key);
  if (!value.is_string()) fail(std::string("\"") + key + "\" must be a string, got " + value.dump());
  return value.get<std::string>();
}

double Fields::number(const char* key, double low, double high) {
  const Json& value = get(key);
  if (!value.is_number()) fail(std::string("\"") + key + "\" must be a number, got " + value.dump());
  const double x = value.get<double>();
  if (x < low || x > high) {
    fail(std::string("\"") + key + "\" must be from " + shown(low) + " to " + shown(high) + ", got " + value.dump());
  }
  return x;
}

// The fallback is for an absent key only and isn't range-checked; a key present with null still
// fails.
double Fields::number(const char* key, double low, double high, double fallback) {
  return has(key) ? number(key, low, high) : fallback;
}

int Fields::whole(const char* key, int low, int high) {
  const Json& value = get(key);
  // Goes by how the number is written: 3 passes, 3.0 is refused.
  if (!value.is_number_integer()) fail(std::string("\"") + key + "\" must be a whole number, got " + value.dump());
  // Read wider than int, so that 4294967297 fails the range check instead of wrapping to 1.
  const auto x = value.get<long long>();
  if (x < low || x > high) {
    fail(std::string("\"") + key + "\" must be from " + std::to_string(low) + " to " + std::to_string(high) + ", got " +
         value.dump());
  }
  return static_cast<int>(x);
}

int Fields::whole(const char* key, int low, int high, int fallback) {
  return has(key) ? whole(key, low, high) : fallback;
}

void Fields::refuseUnread() const {
  for (const auto& [key, value] : object_.items()) {
    if (!read_.contains(key)) fail("unknown key \"" + key + "\"");
  }
}

}  // namespace synth
