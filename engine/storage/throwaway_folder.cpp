#include "engine/storage/throwaway_folder.h"

#include <random>
#include <system_error>

namespace engine {

ThrowawayFolder::ThrowawayFolder(const std::string& prefix) {
  std::random_device random;
  // create_directory says false when the name is taken: another run's.
  do {
    path_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
  } while (!std::filesystem::create_directory(path_));
}

ThrowawayFolder::~ThrowawayFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace engine
