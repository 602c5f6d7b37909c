/*
 * Formats each message once and hands it to the captures, then to stderr and an open file if its
 * level passes. One mutex guards the shared state, so lines written from several threads come out
 * whole and settings change only between lines. A LogCapture is listed from construction to
 * destruction.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

// The one sink of the process; worlds on other threads write to it too.
struct LogState {
  std::mutex mutex;
  LogLevel minLevel = LogLevel::Info;
  bool toStderr = true;
  std::ofstream file;
  std::vector<LogCapture*> captures;
};

LogState& state() {
  // Built on the first call, so logging also works during static initialisation elsewhere.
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
  std::lock_guard lock(s.mutex);
  // Captures come before the level test, so they also receive lines below minLevel.
  for (LogCapture* capture : s.captures) capture->record(line);
  if (level < s.minLevel) return;
  if (s.toStderr) std::cerr << line << '\n';
  if (s.file.is_open()) s.file << line << std::endl;
}

void setMinLevel(LogLevel level) {
  std::lock_guard lock(state().mutex);
  state().minLevel = level;
}

void setFile(const std::filesystem::path& path) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // Opening a stream that is already open fails, so the old file is closed first.
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return;
  s.file.open(path, std::ios::app);
  if (!s.file) {
    std::cerr << "warning: cannot open log file " << path.string() << '\n';
  }
}

void setStderr(bool enabled) {
  std::lock_guard lock(state().mutex);
  state().toStderr = enabled;
}

}  // namespace log

LogCapture::LogCapture() {
  std::lock_guard lock(state().mutex);
  state().captures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(state().mutex);
  std::erase(state().captures, this);
}

bool LogCapture::contains(std::string_view text) const {
  // Lines are searched one by one with their level prefix, so "error: " can be matched too.
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace engine
