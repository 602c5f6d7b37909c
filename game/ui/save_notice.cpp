#include "game/ui/save_notice.h"

#include "engine/log/log.h"
#include "engine/platform/app_storage.h"

namespace game {

void SaveNotice::start() {
  const engine::AppStorage* storage = engine::AppStorage::find(world());
  if (!storage || storage->unreadFiles().empty()) return;
  if (!panel || !label) {
    engine::log::error("SaveNotice on \"", gameObject().name(), "\": no panel or label set");
    return;
  }
  const char* separator = " ";
  for (const engine::AppStorage::UnreadFile& file : storage->unreadFiles()) {
    label->text += separator + file.name + " (" + file.reason + ")";
    separator = ", ";
  }
  panel->setActive(true);
}

}  // namespace game
