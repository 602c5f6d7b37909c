#pragma once
// Integer settings and progress kept between runs in one small JSON file.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/storage/atomic_file.h"
#include "engine/storage/damaged_file.h"

namespace engine {

class Preferences {
public:
  // Loads `file` if it exists. A value that is not an int is reported and
  // skipped, and the file is copied aside before the next save replaces it.
  // A file that is not a JSON object is moved aside (never deleted) and
  // reported, and the preferences start empty; if it cannot be moved it is
  // not saved over until a later save manages to move it. A file that is
  // there but cannot be read is left alone: the preferences start empty and
  // live in memory only while it is there.
  explicit Preferences(std::filesystem::path file, Durability durability = Durability::Synced);

  int getInt(std::string_view key) const;  // 0 when missing
  void setInt(std::string_view key, int value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes atomically, only if something changed, after setting a damaged
  // original aside. A failure of either throws std::runtime_error naming the
  // file; the changes stay unsaved so the next save retries. Writes nothing
  // over a file that could not be read.
  void save();
  bool hasUnsavedChanges() const { return dirty_; }

  const std::filesystem::path& file() const { return file_; }
  // Why the file could not be read ("Permission denied"); empty when it could.
  const std::string& unreadReason() const { return unreadReason_; }

private:
  void load();

  std::filesystem::path file_;
  Durability durability_;
  std::map<std::string, int, std::less<>> values_;
  bool dirty_ = false;
  std::string unreadReason_;
  DamagedFile damage_;
};

}  // namespace engine
