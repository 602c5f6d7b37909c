#include "engine/storage/preferences.h"

#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/log/log.h"
#include "engine/log/problem_tally.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/json_text.h"

namespace engine {
namespace {

// What is wrong with a value a preference cannot hold; nullopt when it fits.
std::optional<std::string> fault(const nlohmann::json& value) {
  // This goes by the JSON type, so 3.0 is refused although wholeNumberIn() would take it. An
  // overflowing number arrives here as a string and is refused too.
  if (!value.is_number_integer()) return std::string("is not an integer but ") + value.type_name();
  if (!wholeNumberIn(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) {
    return "is out of range (" + value.dump() + ")";
  }
  return std::nullopt;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file, Durability durability)
    : file_(std::move(file)), durability_(durability) {
  load();
}

// Only `file_` is read: a `.tmp` beside it is an interrupted write, and the
// rename that would have made it real never happened.
void Preferences::load() {
  std::optional<std::string> text;
  try {
    text = readWholeFile(file_);
  } catch (const UnreadableFile& e) {
    log::error(e.what(), "; the preferences file is left as it is, and this run's settings live in memory only");
    unreadReason_ = e.reason();
    damage_.unread();
    return;
  }
  if (!text) return;
  nlohmann::json json;
  try {
    json = parseJsonText(*text);
    if (!json.is_object()) throw std::runtime_error(std::string("is not a JSON object but ") + json.type_name());
  } catch (const std::exception& e) {
    log::error("preferences file ", file_.string(), ": ", e.what());
    damage_.unusable(file_);
    return;
  }
  ProblemTally skipped;
  for (const auto& [key, value] : json.items()) {
    if (std::optional<std::string> wrong = fault(value)) {
      skipped.add(*wrong, log::concat("preferences file ", file_.string(), ": key \"", key, "\" ", *wrong,
                                      "; skipped, the rest is kept"));
      damage_.partlyRead();
    } else {
      values_[key] = value.get<int>();
    }
  }
  skipped.logErrors();
}

int Preferences::getInt(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

// A new key counts as a change even when set to 0, since hasKey() tells it from a missing one.
// Storing the value already held leaves dirty_ alone and spares a write.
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
  if (damage_.beforeWrite(file_)) writeFileAtomically(file_, nlohmann::json(values_).dump(2) + "\n", durability_);
  dirty_ = false;
}

}  // namespace engine
