#pragma once
// Where the game keeps its writable files (preferences, saves, logs).

#include <filesystem>
#include <string>

namespace engine {

// The first of: a non-empty command-line override, a non-empty value of the
// environment variable (may be null for none), SDL's per-user preference
// directory for organisation/application. The directory is created if
// missing. Throws std::runtime_error when SDL has no directory or the
// directory cannot be created.
std::filesystem::path resolveDataDir(const std::string& commandLineOverride, const char* environmentVariable,
                                     const char* organisation, const char* application);

}  // namespace engine
