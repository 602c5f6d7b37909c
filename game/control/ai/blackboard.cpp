/*
 * Copies a blackboard's declared defaults into two maps, one for bools and one for floats, and
 * answers lookups by name from them. The declaration itself is not changed by later sets.
 */
#include "game/control/ai/blackboard.h"

#include <stdexcept>

#include "engine/log/log.h"

namespace game {

RuntimeBlackboard::RuntimeBlackboard(const Blackboard* declaration) {
  // A null declaration leaves an empty board: the getters throw until a value is set.
  if (!declaration) {
    engine::log::error("Attempted to initialize RuntimeBlackboard with a Blackboard that is null!");
    return;
  }
  for (const BoolParameter& p : declaration->boolParameters) {
    // emplace keeps the existing entry and reports false for a repeated name. A bool and a float
    // may share a name, since each kind has its own map.
    if (!bools_.emplace(p.variableName, p.defaultValue).second) {
      throw std::runtime_error("The bool parameter '" + p.variableName + "' is declared twice");
    }
  }
  for (const FloatParameter& p : declaration->floatParameters) {
    if (!floats_.emplace(p.variableName, p.defaultValue).second) {
      throw std::runtime_error("The float parameter '" + p.variableName + "' is declared twice");
    }
  }
}

bool RuntimeBlackboard::GetBool(const std::string& parameterName) const {
  auto it = bools_.find(parameterName);
  if (it == bools_.end()) throw std::runtime_error("Could not find the bool parameter '" + parameterName + "'");
  return it->second;
}

float RuntimeBlackboard::GetFloat(const std::string& parameterName) const {
  auto it = floats_.find(parameterName);
  if (it == floats_.end()) throw std::runtime_error("Could not find the float parameter '" + parameterName + "'");
  return it->second;
}

}  // namespace game
