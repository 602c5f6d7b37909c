#pragma once
// An empty folder of its own under the system's temporary folder, removed
// with everything in it when the object goes: for runs that must never touch
// a player's files nor those of another run at the same time.

#include <filesystem>
#include <string>

namespace engine {

class ThrowawayFolder {
public:
  // Throws std::filesystem::filesystem_error when no folder can be made.
  explicit ThrowawayFolder(const std::string& prefix);
  ~ThrowawayFolder();
  ThrowawayFolder(const ThrowawayFolder&) = delete;
  ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

}  // namespace engine
