#include "game/ads/event_report.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/ads/event_analytics.h"

namespace game {

namespace {

// The level number of a level event, or why there is none.
bool levelNumber(const nlohmann::json& parameters, int& number) {
  if (!parameters.is_array() || parameters.empty() || !parameters[0].is_string()) return false;
  const std::string& text = parameters[0].get_ref<const std::string&>();
  const char* end = text.data() + text.size();
  // The whole text must be a number that fits an int: "12" gives 12, while "12a", "" and " 3" are
  // refused.
  auto [ptr, error] = std::from_chars(text.data(), end, number);
  return error == std::errc() && ptr == end;
}

void addEvent(const nlohmann::json& event, EventSummary& summary, std::string& problem) {
  if (!event.is_object() || !event.contains("name") || !event["name"].is_string()) {
    problem = "no event name";
    return;
  }
  const std::string& name = event["name"].get_ref<const std::string&>();
  int* count = nullptr;
  if (name == "Level_Start" || name == "Level_Wins" || name == "Level_Lose") {
    int number = 0;
    if (!levelNumber(event.value("parameters", nlohmann::json()), number)) {
      problem = name + " without a level number";
      return;
    }
    // A win carries the level's index from 0, the start and the loss its number from 1.
    if (name == "Level_Wins" && number < std::numeric_limits<int>::max()) ++number;
    EventSummary::Level& level = summary.levels[number];
    count = name == "Level_Start" ? &level.started : name == "Level_Wins" ? &level.won : &level.lost;
  }
  ++summary.perName[name];
  if (count) ++*count;
}

}  // namespace

void addEventLines(std::istream& in, const std::string& source, EventSummary& summary) {
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    std::string problem;
    // With exceptions turned off, a broken line comes back as a discarded value and the reading
    // goes on.
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_discarded()) {
      problem = "not valid JSON";
    } else {
      addEvent(event, summary, problem);
    }
    if (!problem.empty()) summary.problems.push_back(source + ":" + std::to_string(number) + ": " + problem);
  }
}

EventSummary summarizeEventLog(const std::filesystem::path& dataDirectory) {
  EventSummary summary;
  const std::string current = EventAnalytics::LogFilename;
  for (const std::string& name : {current + ".1", current}) {
    std::ifstream in(dataDirectory / name, std::ios::binary);
    if (in) addEventLines(in, name, summary);
  }
  return summary;
}

std::string formatEventSummary(const EventSummary& summary) {
  std::ostringstream out;
  out << "Events\n";
  if (summary.perName.empty()) out << "  none\n";
  for (const auto& [name, count] : summary.perName) out << "  " << name << ": " << count << "\n";
  out << "Levels (started, won, lost, win rate)\n";
  if (summary.levels.empty()) out << "  none\n";
  for (const auto& [number, level] : summary.levels) {
    out << "  level " << number << ": " << level.started << ", " << level.won << ", " << level.lost << ", ";
    // Matches started but not ended stay out of the rate: 5 started, 3 won and 1 lost give 3 / 4,
    // shown as 75%.
    const int finished = level.won + level.lost;
    if (finished == 0) {
      out << "-\n";
    } else {
      char rate[16];
      std::snprintf(rate, sizeof rate, "%.0f%%", 100.0 * level.won / finished);
      out << rate << "\n";
    }
  }
  for (const std::string& problem : summary.problems) out << "skipped " << problem << "\n";
  return out.str();
}

}  // namespace game
