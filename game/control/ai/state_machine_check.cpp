/*
 * Asks each FSM component on the visited authored objects for its Problems() and turns every
 * reason into one AssetError that carries the object's file and place. An object with several FSMs
 * reports for each of them.
 */
#include "game/control/ai/state_machine_check.h"

#include "engine/assets/authored_objects.h"
#include "game/control/ai/state_machine.h"

namespace game {

std::vector<engine::AssetError> checkStateMachines(engine::AssetDatabase& assets) {
  std::vector<engine::AssetError> errors;
  engine::visitAuthoredObjects(assets, [&](const engine::GameObject& object, const std::string& place,
                                           const std::string& file) {
    for (size_t i = 0; i < object.componentCount(); ++i) {
      if (auto* fsm = dynamic_cast<const FSM*>(&object.component(i))) {
        for (std::string& reason : fsm->Problems()) errors.push_back({file, place + "/FSM", std::move(reason)});
      }
    }
  });
  return errors;
}

}  // namespace game
