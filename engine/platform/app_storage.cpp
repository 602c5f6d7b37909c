#include "engine/platform/app_storage.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/log.h"

namespace engine {

AppStorage::AppStorage(World& world, std::filesystem::path dataDirectory, Durability durability)
    : world_(world),
      dataDirectory_(std::move(dataDirectory)),
      durability_(durability),
      preferences_(dataDirectory_ / "prefs.json", durability_) {
  WorldHooks& hooks = world_.hooks();
  // Phones end apps without warning: what changed in a frame reaches the disk at its end.
  hooks.frameEnd.subscribe(this, [this] { saveIfChanged(); });
  hooks.background.subscribe(this, [this] { save(); });
  hooks.quit.subscribe(this, [this] { save(); });
  if (!preferences_.unreadReason().empty()) {
    reportUnread(preferences_.file().filename().string(), preferences_.unreadReason());
  }
}

// The hooks hold lambdas capturing this object, so they must be gone before it is.
AppStorage::~AppStorage() {
  WorldHooks& hooks = world_.hooks();
  hooks.frameEnd.unsubscribe(this);
  hooks.background.unsubscribe(this);
  hooks.quit.unsubscribe(this);
  saveIfChanged();
}

AppStorage& AppStorage::of(World& world) {
  if (AppStorage* storage = find(world)) return *storage;
  throw std::logic_error("no app storage is open");
}

void AppStorage::addWriter(const void* owner, std::string name, Writer write) {
  writers_.push_back({owner, std::move(name), std::move(write)});
}

void AppStorage::reportUnread(std::string name, std::string reason) {
  if (std::none_of(unread_.begin(), unread_.end(), [&](const UnreadFile& f) { return f.name == name; })) {
    unread_.push_back({std::move(name), std::move(reason)});
  }
}

void AppStorage::removeWriter(const void* owner) {
  std::erase_if(writers_, [owner](const Entry& e) { return e.owner == owner; });
}

// Writers are not asked whether they have changes: they run at a frame's end only when a
// preference changed or the last save failed.
void AppStorage::saveIfChanged() {
  if (retry_ || preferences_.hasUnsavedChanges()) save();
}

void AppStorage::save() {
  bool allWritten = true;
  // The &= does not short-circuit, so one failing file does not keep the others from being
  // written.
  for (size_t i = 0; i < writers_.size(); ++i) allWritten &= attempt(writers_[i].name, writers_[i].write);
  allWritten &= attempt(preferences_.file().filename().string(), [this] { preferences_.save(); });
  retry_ = !allWritten;
  saved_.raise();
}

// Failures are matched by name. The same message twice is logged once, a different one is logged
// again, and a success reports the recovery and drops the record.
bool AppStorage::attempt(const std::string& name, const Writer& write) {
  auto known = std::find_if(failures_.begin(), failures_.end(), [&](const Failure& f) { return f.name == name; });
  try {
    write();
  } catch (const std::exception& e) {
    if (known == failures_.end()) {
      failures_.push_back({name, e.what()});
    } else if (known->message == e.what()) {
      return false;  // said already
    } else {
      known->message = e.what();
    }
    log::error(name, " not saved: ", e.what(), " (trying again at the next save)");
    return false;
  }
  if (known != failures_.end()) {
    log::info(name, " saved again");
    failures_.erase(known);
  }
  return true;
}

}  // namespace engine
