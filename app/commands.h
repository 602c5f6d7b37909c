#pragma once
// The commands of the ragduel executable.

#include <filesystem>
#include <string>

namespace ragduel {

struct CommonOptions {
  std::filesystem::path assetsDir;
  std::string dataDir;  // empty: the environment variable, then the system's per-app folder
};

// Opens the game window on the first scene; returns the exit status.
int play(const CommonOptions& options);

// Loads every asset and lists every problem; 1 when there is any.
int checkAssets(const CommonOptions& options);

}  // namespace ragduel
