#include "engine/storage/preferences.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/log/log.h"
#include "engine/storage/atomic_file.h"

namespace engine {
namespace {

using Values = std::map<std::string, int, std::less<>>;

// Throws std::runtime_error saying what is wrong with the text.
Values parseValues(const std::string& text) {
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(std::string("is not valid JSON (") + e.what() + ")");
  }
  if (!json.is_object()) throw std::runtime_error(std::string("is not a JSON object but ") + json.type_name());

  Values values;
  for (const auto& [key, value] : json.items()) {
    if (!value.is_number_integer()) {
      throw std::runtime_error("has key \"" + key + "\" that is not an integer but " + value.type_name());
    }
    bool fits = value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                    : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) throw std::runtime_error("has key \"" + key + "\" whose value is out of range");
    values[key] = value.get<int>();
  }
  return values;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { load(); }

// Only `file_` is read: a `.tmp` beside it is an interrupted write, and the
// rename that would have made it real never happened.
void Preferences::load() {
  try {
    std::optional<std::string> text = readWholeFile(file_);
    if (!text) return;
    values_ = parseValues(*text);
    return;
  } catch (const std::exception& e) {
    log::error("preferences file ", file_.string(), " ", e.what());
  }
  // Keep the player's data for inspection instead of overwriting it on the next save.
  try {
    log::error("moved broken preferences file to ", moveAside(file_).string(), "; starting empty");
  } catch (const std::exception& e) {
    log::error(e.what(), "; starting empty");
  }
}

int Preferences::getInt(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void Preferences::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else if (it->second != value) {
    it->second = value;
  } else {
    return;
  }
  dirty_ = true;
}

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Preferences::deleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

void Preferences::save() {
  if (!dirty_) return;
  writeFileAtomically(file_, nlohmann::json(values_).dump(2) + "\n");
  dirty_ = false;
}

}  // namespace engine
