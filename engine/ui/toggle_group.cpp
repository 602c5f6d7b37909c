/*
 * Enforces the single choice by scanning the joined toggles' isOn instead of storing which one is
 * on. A toggle joins and leaves as it is enabled and disabled, asks letsOff before a click flips
 * it, and calls turnedOn once its value is already true.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

Toggle* ToggleGroup::activeToggle() const {
  const auto it = std::find_if(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn; });
  return it == toggles_.end() ? nullptr : *it;
}

void ToggleGroup::start() {
  if (!allowSwitchOff && !anyOn() && !toggles_.empty()) toggles_.front()->setIsOn(true);
}

void ToggleGroup::join(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) != toggles_.end()) return;
  // A second one authored on joins off.
  if (toggle.isOn && anyOn()) toggle.isOn = false;
  toggles_.push_back(&toggle);
}

void ToggleGroup::leave(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::turnedOn(Toggle& toggle) {
  for (Toggle* other : toggles_) {
    // Switching a toggle off does not call turnedOn, so this cannot recurse.
    if (other != &toggle && other->isOn) other->setIsOn(false);
  }
}

bool ToggleGroup::letsOff(const Toggle& toggle) const { return allowSwitchOff || !toggle.isOn; }

}  // namespace engine
