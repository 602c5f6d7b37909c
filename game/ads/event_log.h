#pragma once
// The local log of usage events: one JSON line per event, appended to one
// file that is set aside as `<name>.1` (one old file kept) before it would
// grow past its limit. Nothing leaves the machine.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace game {

struct EventLine {
  std::string time;  // UTC, ISO 8601
  std::string name;
  std::vector<std::string> parameters;
};

// {"time":...,"name":...,"parameters":[...]} without the line break.
std::string eventLineText(const EventLine& event);

// Appends `line` and a line break to `file`, rotating first when the file
// would pass `limitBytes`. Throws std::runtime_error naming the file.
void appendEventLine(const std::filesystem::path& file, const std::string& line, std::uintmax_t limitBytes);

}  // namespace game
