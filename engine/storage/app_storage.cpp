/*
 * Keeps the open storages as a chain behind one static pointer, where each object restores the one
 * it replaced, so they must end in reverse order of opening.
 */
#include "engine/storage/app_storage.h"

#include <stdexcept>

namespace engine {

AppStorage* AppStorage::current_ = nullptr;

// The preferences path is built from the member, as the parameter has been moved from by then;
// this needs dataDirectory_ declared first.
AppStorage::AppStorage(std::filesystem::path dataDirectory)
    : dataDirectory_(std::move(dataDirectory)), preferences_(dataDirectory_ / "prefs.json"), previous_(current_) {
  current_ = this;
}

AppStorage::~AppStorage() {
  preferences_.save();
  current_ = previous_;
}

Preferences& AppStorage::preferences() {
  if (!current_) throw std::logic_error("no app storage is open");
  return current_->preferences_;
}

const std::filesystem::path& AppStorage::dataDirectory() {
  if (!current_) throw std::logic_error("no app storage is open");
  return current_->dataDirectory_;
}

}  // namespace engine
