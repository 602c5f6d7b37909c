/*
 * Turns an event into one line of JSON and appends it to a log file, moving a full log aside
 * first.
 */
#include "game/ads/event_log.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

namespace game {

std::string eventLineText(const EventLine& event) {
  // Bytes that are not valid UTF-8 are replaced, where dump would otherwise throw.
  return nlohmann::json{{"time", event.time}, {"name", event.name}, {"parameters", event.parameters}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void appendEventLine(const std::filesystem::path& file, const std::string& line, std::uintmax_t limitBytes) {
  namespace fs = std::filesystem;
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  // The 1 is the line break: with a limit of 100, a 90-byte file still takes 9 more bytes but is
  // set aside for 10.
  if (!error && size > 0 && size + line.size() + 1 > limitBytes) {
    fs::path old = file;
    old += ".1";
    fs::rename(file, old, error);  // replaces the older one
    if (error) throw std::runtime_error("cannot set " + file.string() + " aside: " + error.message());
  }
  fs::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << line << '\n';
  out.flush();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace game
