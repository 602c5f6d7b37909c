#pragma once
// The app's writable storage in one world: its data folder, its stored
// preferences and the files the game registers, all written on the same
// moments (the end of a frame that changed a preference, going to the
// background, quitting), so no two of them disagree by more than a frame.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/preferences.h"

namespace engine {

class AppStorage {
public:
  // Writes one file; throws std::runtime_error saying what went wrong.
  using Writer = std::function<void()>;

  // Durability::Unsynced only for a throwaway folder, never the player's.
  AppStorage(World& world, std::filesystem::path dataDirectory, Durability durability = Durability::Synced);
  ~AppStorage();  // writes what is unsaved
  AppStorage(const AppStorage&) = delete;
  AppStorage& operator=(const AppStorage&) = delete;

  // Opens the preferences of `dataDirectory` for `world` (the app keeps one; each test its own).
  static AppStorage& open(World& world, std::filesystem::path dataDirectory,
                          Durability durability = Durability::Synced) {
    return world.services().emplace<AppStorage>(world, std::move(dataDirectory), durability);
  }
  static AppStorage* find(World& world) { return world.services().find<AppStorage>(); }
  static AppStorage& of(World& world);  // throws std::logic_error when none is open

  const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
  Durability durability() const { return durability_; }  // for the files the game writes there
  Preferences& preferences() { return preferences_; }

  // `write` takes part in every save until removed; `name` is for the log.
  void addWriter(const void* owner, std::string name, Writer write);
  void removeWriter(const void* owner);
  // Writes every file now. A failure is logged once until it changes or
  // clears, and the next save moment tries again.
  void save();
  // Raised after each save's writes, so a host that keeps the data folder
  // elsewhere too (a browser's IndexedDB) can copy the files out.
  Event<>& saved() { return saved_; }

  // A file of the data folder that is there but could not be read: it is left
  // alone and this run is not saved over it, which the player should be told.
  struct UnreadFile {
    std::string name;    // "prefs.json"
    std::string reason;  // "Permission denied"
  };
  void reportUnread(std::string name, std::string reason);
  const std::vector<UnreadFile>& unreadFiles() const { return unread_; }

private:
  struct Entry {
    const void* owner;
    std::string name;
    Writer write;
  };
  struct Failure {
    std::string name;
    std::string message;
  };
  void saveIfChanged();
  bool attempt(const std::string& name, const Writer& write);

  World& world_;
  std::filesystem::path dataDirectory_;
  Durability durability_;
  Preferences preferences_;
  std::vector<Entry> writers_;
  std::vector<Failure> failures_;  // the last failure of each file still failing
  bool retry_ = false;  // the last save left something unwritten
  std::vector<UnreadFile> unread_;
  Event<> saved_;
};

}  // namespace engine
