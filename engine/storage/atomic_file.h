#pragma once
// Whole-file reads and crash-safe whole-file writes for the small files the
// game keeps between runs.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Whether a write waits for the disk. Unsynced is for a throwaway folder that
// no later run reads, where waiting on the disk only slows the run down.
enum class Durability { Synced, Unsynced };

// Writes `path`.tmp, flushes it to disk, renames it over `path` and syncs the
// folder where the platform can, so a crash at any moment leaves either the
// old file or the new one (Unsynced: renamed over it, the disk not waited for).
// Creates missing parent directories. Throws std::runtime_error naming the
// file and the reason; the old file is then untouched and no temporary file is left.
void writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                         Durability durability = Durability::Synced);

// A file that is there but cannot be read (no permission, a folder, a failing
// disk): not the same as a damaged one, whose text was read and is wrong.
class UnreadableFile : public std::runtime_error {
public:
  UnreadableFile(const std::filesystem::path& path, std::string reason);
  const std::string& reason() const { return reason_; }  // "Permission denied"

private:
  std::string reason_;
};

// nullopt when the file does not exist; throws UnreadableFile naming the file
// when it exists but cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Renames a broken file to `<name>.broken-N`, the first N not taken, so an
// earlier moved copy is never overwritten. Returns the new path; throws
// std::runtime_error if the rename fails.
std::filesystem::path moveAside(const std::filesystem::path& path);

// Writes a copy of the file to the same free `<name>.broken-N` and returns it;
// nullopt when there is no file. Throws std::runtime_error naming the file
// when it cannot be read or the copy cannot be written.
std::optional<std::filesystem::path> copyAside(const std::filesystem::path& path);

}  // namespace engine
