#pragma once
// Sums up the local event log for `ragduel report`.

#include <filesystem>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace game {

struct EventSummary {
  struct Level {
    int started = 0, won = 0, lost = 0;
  };
  std::map<std::string, int> perName;
  std::map<int, Level> levels;  // by the level number from 1 (a win reports its index from 0)
  std::vector<std::string> problems;  // "events.log:3: ..." for each skipped line
};

// Adds the lines of `in` (named `source` in problems); a malformed line is
// noted with its line number and skipped.
void addEventLines(std::istream& in, const std::string& source, EventSummary& summary);

// The old file first, then the current one; missing files add nothing.
EventSummary summarizeEventLog(const std::filesystem::path& dataDirectory);

// Events per name, then levels with started, won, lost and the win rate of
// the matches finished ("-" when none).
std::string formatEventSummary(const EventSummary& summary);

}  // namespace game
