#pragma once
// The folder a fuzz target keeps its files in: one of the process's own,
// emptied between inputs and removed at the end. The log stays quiet, since
// every hostile input is expected to be reported there.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/log/log.h"
#include "tests/engine/temp_folder.h"

namespace fuzz_support {

inline const std::filesystem::path& folder() {
  static const testing_support::TempFolder made{"ragduel-fuzz-"};
  engine::log::setStderr(false);
  return made.path();
}

// `name` in the folder, holding the input and nothing else beside it.
inline std::filesystem::path freshFile(const std::filesystem::path& name, const std::uint8_t* data, std::size_t size) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder())) std::filesystem::remove_all(entry, ignored);
  const std::filesystem::path file = folder() / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file;
}

}  // namespace fuzz_support
