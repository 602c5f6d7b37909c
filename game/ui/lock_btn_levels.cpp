/*
 * Opens or locks a level button whenever it is enabled, from a flag in the stored preferences.
 * onEnable also puts getkey into the button's click list, and getkey copies this button's key and
 * number into the per-world Shared record. A flag that changes while the button is enabled takes
 * effect at the next enable.
 */
#include "game/ui/lock_btn_levels.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/platform/app_storage.h"

namespace game {

void LockBtnLevels::onEnable() {
  btns = getComponent<engine::Button>();
  if (!btns) {
    engine::log::error("LockBtnLevels on \"", gameObject().name(), "\" has no Button to lock");
    return;
  }
  // First in the click's list, so what the click calls next sees this button as the one pressed.
  auto& calls = btns->onClick;
  // Each enable comes through here, so an existing getkey call on this object is looked for first;
  // without the test the list would grow by one call per enable.
  const bool bound = std::any_of(calls.begin(), calls.end(), [this](const engine::UiCall& c) {
    return c.target.get() == &gameObject() && c.operation == "getkey";
  });
  if (!bound) {
    engine::UiCall call;
    call.target = &gameObject();
    call.operation = "getkey";
    calls.insert(calls.begin(), std::move(call));
  }

  // With key "Classic" and Levelnumber 3 the flag read is "Classic3"; a value other than 1 means
  // locked.
  const bool unlocked = engine::AppStorage::of(world()).preferences().getInt(key + std::to_string(Levelnumber)) == 1;
  // Children count from 0, so the button needs at least three for both marks to be found.
  showChild(1, !unlocked);
  showChild(2, unlocked);
  btns->interactable = unlocked;
  if (unlocked) engine::log::debug(key, " ", Levelnumber);
}

void LockBtnLevels::showChild(size_t index, bool shown) {
  if (index < gameObject().childCount()) {
    gameObject().child(index)->setActive(shown);
  } else {
    engine::log::error("LockBtnLevels on \"", gameObject().name(), "\" has no child ", index);
  }
}

void LockBtnLevels::getkey() {
  Shared& last = shared(world());
  last.keys = key;
  last.Levelnumbers = Levelnumber;
}

}  // namespace game
