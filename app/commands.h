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

struct ScreenshotOptions {
  std::string scene;
  int frames = 1;
  double dt = 1.0 / 60.0;
  int width = 1280;
  int height = 720;
  std::filesystem::path out;
};

// Runs a scene headless for some frames and writes what the screen shows.
int screenshot(const CommonOptions& options, const ScreenshotOptions& shot);

// Loads every asset and lists every problem; 1 when there is any.
int checkAssets(const CommonOptions& options);

}  // namespace ragduel
