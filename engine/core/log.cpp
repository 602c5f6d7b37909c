/*
 * Sends each message as one line to the registered captures, then to stderr and an optional file
 * if its level passes the minimum. All functions share the single LogState behind state().
 */
#include "engine/core/log.h"

#include <algorithm>
#include <fstream>
#include <iostream>

namespace engine {
namespace {

struct LogState {
  LogLevel minLevel = LogLevel::Info;
  bool toStderr = true;
  std::ofstream file;
  std::vector<LogCapture*> captures;
};

LogState& state() {
  // Built on first use, so logging also works from other static initialisers.
  static LogState s;
  return s;
}

}  // namespace

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

namespace log {

void write(LogLevel level, std::string_view message) {
  LogState& s = state();
  std::string line = std::string(logLevelName(level)) + ": " + std::string(message);
  // Captures come before the level filter: with a minimum of Warning, an Info line still reaches
  // them.
  for (LogCapture* capture : s.captures) capture->record(line);
  if (level < s.minLevel) return;
  if (s.toStderr) std::cerr << line << '\n';
  // std::endl flushes each line, so the file is current even if the program dies soon after.
  if (s.file.is_open()) s.file << line << std::endl;
}

void setMinLevel(LogLevel level) { state().minLevel = level; }

void setFile(const std::filesystem::path& path) {
  LogState& s = state();
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return;
  s.file.open(path, std::ios::app);
  if (!s.file) {
    std::cerr << "warning: cannot open log file " << path.string() << '\n';
  }
}

void setStderr(bool enabled) { state().toStderr = enabled; }

}  // namespace log

LogCapture::LogCapture() { state().captures.push_back(this); }

// The list holds raw pointers, so a capture must leave it before its memory goes.
LogCapture::~LogCapture() { std::erase(state().captures, this); }

bool LogCapture::contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace engine
