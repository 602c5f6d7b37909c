#include "engine/log/problem_tally.h"

#include <utility>

#include "engine/log/log.h"

namespace engine {

void ProblemTally::add(std::string_view kind, std::string message) {
  std::string key;
  for (std::size_t i = 0; i < kind.size(); ++i) {
    const bool digit = kind[i] >= '0' && kind[i] <= '9';
    if (!digit) key += kind[i];
    else if (i == 0 || kind[i - 1] < '0' || kind[i - 1] > '9') key += '#';
  }
  auto [it, added] = indexByKind_.try_emplace(std::move(key), kinds_.size());
  if (added) kinds_.push_back({std::move(message), 0});
  ++kinds_[it->second].count;
}

void ProblemTally::logErrors() const {
  for (const Kind& kind : kinds_) {
    if (kind.count == 1) log::error(kind.first);
    else log::error(kind.first, " (and ", kind.count - 1, " more like it)");
  }
}

}  // namespace engine
