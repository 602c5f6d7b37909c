#pragma once
// Diagnostic log: levelled lines to stderr, to an optional log file and to any
// active capture (tests read what the code reported).

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* logLevelName(LogLevel level);

namespace log {

void write(LogLevel level, std::string_view message);

// Lines below this level are dropped (default Info).
void setMinLevel(LogLevel level);

// Also append every line to this file; an empty path stops file logging.
void setFile(const std::filesystem::path& path);

// Silences stderr while tests run; file and captures still get every line.
void setStderr(bool enabled);

template <class... Parts>
std::string concat(Parts&&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}

template <class... Parts> void debug(Parts&&... p) { write(LogLevel::Debug, concat(p...)); }
template <class... Parts> void info(Parts&&... p) { write(LogLevel::Info, concat(p...)); }
template <class... Parts> void warn(Parts&&... p) { write(LogLevel::Warning, concat(p...)); }
template <class... Parts> void error(Parts&&... p) { write(LogLevel::Error, concat(p...)); }

}  // namespace log

// Records every line written while it lives (nested captures all record).
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  void record(std::string line) { lines_.push_back(std::move(line)); }

private:
  std::vector<std::string> lines_;
};

}  // namespace engine
