#pragma once
// Keeps the player's original of a file found damaged, so a write never
// replaces the only copy: a file of no use at all is moved aside at once, one
// read in part is copied aside just before the first write over it. A file
// that cannot be set aside is never written over.

#include <filesystem>

namespace engine {

class DamagedFile {
public:
  // Nothing of `file` could be used: moves it to `<name>.broken-N` now. When
  // that fails it stays in place and the next write tries again first.
  void unusable(const std::filesystem::path& file);
  // Some values of `file` were skipped: it is copied aside before the next write.
  void partlyRead() { due_ = Due::Copy; }
  // Call before writing `file`: sets its original aside when that is due.
  // Throws std::runtime_error naming the file when it cannot; the caller must
  // then not write.
  void beforeWrite(const std::filesystem::path& file);

private:
  enum class Due { Nothing, Move, Copy };
  Due due_ = Due::Nothing;
};

}  // namespace engine
