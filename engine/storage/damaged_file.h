#pragma once
// Keeps the player's original of a file found damaged, so a write never
// replaces the only copy: a file of no use at all is moved aside at once, one
// read in part is copied aside just before the first write over it. A file
// that cannot be set aside is never written over, and neither is one that
// could not be read at all: its text may be whole, so it stays where it is.

#include <filesystem>

namespace engine {

class DamagedFile {
public:
  // Nothing of `file` could be used: moves it to `<name>.broken-N` now. When
  // that fails it stays in place and the next write tries again first.
  void unusable(const std::filesystem::path& file);
  // Some values of `file` were skipped: it is copied aside before the next write.
  void partlyRead() { due_ = Due::Copy; }
  // `file` is there but could not be read: it is not written over while it is there.
  void unread() { due_ = Due::Keep; }
  // Call before writing `file`: sets its original aside when that is due.
  // False when the file must be left alone (it could not be read). Throws
  // std::runtime_error naming the file when setting it aside fails; the caller
  // must then not write either.
  [[nodiscard]] bool beforeWrite(const std::filesystem::path& file);

private:
  enum class Due { Nothing, Move, Copy, Keep };
  Due due_ = Due::Nothing;
};

}  // namespace engine
