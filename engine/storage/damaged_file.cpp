#include "engine/storage/damaged_file.h"

#include <stdexcept>
#include <system_error>

#include "engine/log/log.h"
#include "engine/storage/atomic_file.h"

namespace engine {

void DamagedFile::unusable(const std::filesystem::path& file) {
  try {
    log::error("moved ", file.string(), " to ", moveAside(file).string(), "; starting afresh");
    due_ = Due::Nothing;
  } catch (const std::exception& e) {
    log::error(e.what(), "; keeping it in place and working from memory: it is not written over until it can be "
                         "moved aside");
    due_ = Due::Move;
  }
}

bool DamagedFile::beforeWrite(const std::filesystem::path& file) {
  if (due_ == Due::Nothing) return true;
  std::error_code ec;
  if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found) {
    due_ = Due::Nothing;  // gone already: nothing left to keep
    return true;
  }
  if (due_ == Due::Keep) return false;
  try {
    if (due_ == Due::Move) {
      log::info("moved ", file.string(), " to ", moveAside(file).string());
    } else if (auto kept = copyAside(file)) {
      log::info("kept ", file.string(), " as it was in ", kept->string());
    }
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string(e.what()) + "; not writing over it until it is kept aside");
  }
  due_ = Due::Nothing;
  return true;
}

}  // namespace engine
