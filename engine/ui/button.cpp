/*
 * Sends the onClick calls when the button is interactable and active.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"

namespace engine {

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  sendCalls(world(), onClick, gameObject().name());
}

}  // namespace engine
