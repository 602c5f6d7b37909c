/*
 * Keeps a toggle's value, its checkmark and its group in step. Clicks and direct changes both end
 * in setIsOn, where an unchanged value returns early and sends nothing.
 */
#include "engine/ui/toggle.h"

#include "engine/core/game_object.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::onEnable() {
  // Joining comes before the checkmark is shown, because the group may clear isOn directly,
  // without setIsOn.
  if (ToggleGroup* g = group.get()) g->join(*this);
  showCheckmark();
}

void Toggle::onDisable() {
  Selectable::onDisable();
  if (ToggleGroup* g = group.get()) g->leave(*this);
}

void Toggle::showCheckmark() {
  if (GameObject* mark = checkmark.get()) mark->setActive(isOn);
}

void Toggle::setIsOn(bool on) {
  if (on == isOn) return;
  isOn = on;
  showCheckmark();
  if (on) {
    // The others switch off and send their calls before this one sends its own.
    if (ToggleGroup* g = group.get()) g->turnedOn(*this);
  }
  sendCalls(world(), onValueChanged, gameObject().name(), CallArg{on});
}

void Toggle::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  if (ToggleGroup* g = group.get(); g && !g->letsOff(*this)) return;
  setIsOn(!isOn);
}

}  // namespace engine
