#pragma once
// The app's writable storage: its data folder and its stored preferences,
// reachable from anywhere in the game, as settings are on every platform.

#include <filesystem>
#include <memory>

#include "engine/storage/preferences.h"

namespace engine {

class AppStorage {
public:
  // Opens the preferences of `dataDirectory` for the lifetime of this object
  // (the app keeps one; each test its own). The previous storage comes back
  // when it ends; the preferences are saved first.
  explicit AppStorage(std::filesystem::path dataDirectory);
  ~AppStorage();
  AppStorage(const AppStorage&) = delete;
  AppStorage& operator=(const AppStorage&) = delete;

  static bool isOpen() { return current_ != nullptr; }
  static Preferences& preferences();  // throws std::logic_error when none is open
  static const std::filesystem::path& dataDirectory();

private:
  std::filesystem::path dataDirectory_;
  Preferences preferences_;
  AppStorage* previous_;
  static AppStorage* current_;
};

}  // namespace engine
