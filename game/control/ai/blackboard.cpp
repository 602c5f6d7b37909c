#include "game/control/ai/blackboard.h"

#include <stdexcept>

#include "engine/log/log.h"

namespace game {

template <class T>
size_t RuntimeBlackboard::Table<T>::find(std::string_view name) const {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return i;
  }
  return NoPlace;
}

template <class T>
size_t RuntimeBlackboard::Table<T>::place(const char* kind, std::string_view name) const {
  const size_t at = find(name);
  if (at == NoPlace) {
    throw std::runtime_error(std::string("Could not find the ") + kind + " parameter '" + std::string(name) + "'");
  }
  return at;
}

template <class T>
size_t RuntimeBlackboard::Table<T>::slot(std::string_view name) {
  const size_t at = find(name);
  if (at != NoPlace) return at;
  names.emplace_back(name);
  values.push_back(T{});
  return names.size() - 1;
}

template <class T>
void RuntimeBlackboard::Table<T>::declare(const char* kind, const std::string& name, T value) {
  if (find(name) != NoPlace) {
    throw std::runtime_error(std::string("The ") + kind + " parameter '" + name + "' is declared twice");
  }
  values[slot(name)] = value;
}

RuntimeBlackboard::RuntimeBlackboard(const Blackboard* declaration) {
  if (!declaration) {
    engine::log::error("Attempted to initialize RuntimeBlackboard with a Blackboard that is null!");
    return;
  }
  for (const BoolParameter& p : declaration->boolParameters) bools_.declare("bool", p.variableName, p.defaultValue);
  for (const FloatParameter& p : declaration->floatParameters) floats_.declare("float", p.variableName, p.defaultValue);
}

RuntimeBlackboard::BoolId RuntimeBlackboard::boolId(std::string_view parameterName) const {
  return {bools_.place("bool", parameterName)};
}
RuntimeBlackboard::FloatId RuntimeBlackboard::floatId(std::string_view parameterName) const {
  return {floats_.place("float", parameterName)};
}
RuntimeBlackboard::BoolId RuntimeBlackboard::boolSlot(std::string_view parameterName) {
  return {bools_.slot(parameterName)};
}
RuntimeBlackboard::FloatId RuntimeBlackboard::floatSlot(std::string_view parameterName) {
  return {floats_.slot(parameterName)};
}
bool RuntimeBlackboard::HasBool(std::string_view parameterName) const {
  return bools_.find(parameterName) != NoPlace;
}
bool RuntimeBlackboard::HasFloat(std::string_view parameterName) const {
  return floats_.find(parameterName) != NoPlace;
}

}  // namespace game
