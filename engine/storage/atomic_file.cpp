#include "engine/storage/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif
#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

// Wide-character open on Windows so non-ASCII user directories work.
std::FILE* openFile(const fs::path& path, bool forWriting) {
#ifdef _WIN32
  return _wfopen(path.c_str(), forWriting ? L"wb" : L"rb");
#else
  return std::fopen(path.c_str(), forWriting ? "wb" : "rb");
#endif
}

int flushToDisk(std::FILE* file, Durability durability) {
  if (std::fflush(file) != 0) return -1;
  if (durability == Durability::Unsynced) return 0;
#ifdef _WIN32
  return _commit(_fileno(file));
#else
  return fsync(fileno(file));
#endif
}

// A rename is an entry of the folder: until the folder reaches the disk a
// power cut may bring the old file back. Best effort: the new file is in place
// either way, and some file systems cannot sync a folder.
void syncFolder(const fs::path& folder) {
#if defined(__unix__) || defined(__APPLE__)
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
#else
  (void)folder;  // Windows has no folder to sync
#endif
}

[[noreturn]] void fail(const char* action, const fs::path& path, const std::string& reason) {
  throw std::runtime_error(std::string("cannot ") + action + " " + path.string() + ": " + reason);
}

}  // namespace

void writeFileAtomically(const fs::path& path, std::string_view text, Durability durability) {
  if (path.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) fail("write", path, "cannot create " + path.parent_path().string() + ": " + ec.message());
  }

  fs::path temp = path;
  temp += ".tmp";
  std::FILE* file = openFile(temp, true);
  if (!file) fail("write", path, std::strerror(errno));

  // Only remove the temporary once we created it; anything else named .tmp is not ours.
  auto abandon = [&](const std::string& reason) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    fail("write", path, reason);
  };

  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && flushToDisk(file, durability) == 0;
  int writeErrno = errno;
  if (std::fclose(file) != 0 && written) {
    written = false;
    writeErrno = errno;
  }
  if (!written) abandon(std::strerror(writeErrno));

  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) abandon(ec.message());
  if (durability == Durability::Synced) syncFolder(path.parent_path());
}

UnreadableFile::UnreadableFile(const fs::path& path, std::string reason)
    : std::runtime_error("cannot read " + path.string() + ": " + reason), reason_(std::move(reason)) {}

std::optional<std::string> readWholeFile(const fs::path& path) {
  std::error_code ec;
  if (fs::status(path, ec).type() == fs::file_type::not_found) return std::nullopt;

  std::FILE* file = openFile(path, false);
  if (!file) throw UnreadableFile(path, std::strerror(errno));

  std::string text;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  int readErrno = errno;
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) throw UnreadableFile(path, std::strerror(readErrno));
  return text;
}

namespace {

// `<name>.broken-N` for the first N nothing has taken, so no earlier copy is overwritten.
fs::path freeAsideName(const fs::path& path, const char* action) {
  for (int n = 1;; ++n) {
    fs::path candidate = path;
    candidate += ".broken-" + std::to_string(n);
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(candidate, ec).type();
    if (type == fs::file_type::none) fail(action, path, ec.message());
    if (type == fs::file_type::not_found) return candidate;
  }
}

}  // namespace

fs::path moveAside(const fs::path& path) {
  const fs::path candidate = freeAsideName(path, "move aside");
  std::error_code ec;
  fs::rename(path, candidate, ec);
  if (ec) fail("move aside", path, ec.message());
  return candidate;
}

std::optional<fs::path> copyAside(const fs::path& path) {
  const std::optional<std::string> text = readWholeFile(path);
  if (!text) return std::nullopt;
  const fs::path candidate = freeAsideName(path, "copy aside");
  try {
    writeFileAtomically(candidate, *text);
  } catch (const std::runtime_error& e) {
    fail("copy aside", path, e.what());
  }
  return candidate;
}

}  // namespace engine
