#pragma once
// The named bool and float values through which a state machine's states and
// conditions talk: declared with start values in a Blackboard asset, live in
// a RuntimeBlackboard per machine.

#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace game {

struct BlackboardParameter {
  std::string variableName;
};

struct BoolParameter : BlackboardParameter {
  bool defaultValue = false;
  void fields(engine::FieldVisitor& v) { v("variableName", variableName)("defaultValue", defaultValue); }
};

struct FloatParameter : BlackboardParameter {
  float defaultValue = 0;
  void fields(engine::FieldVisitor& v) { v("variableName", variableName)("defaultValue", defaultValue); }
};

class Blackboard : public engine::DataAsset {
public:
  std::vector<BoolParameter> boolParameters;
  std::vector<FloatParameter> floatParameters;

  void fields(engine::FieldVisitor& v) override {
    v("boolParameters", boolParameters)("floatParameters", floatParameters);
  }
};

class RuntimeBlackboard {
public:
  RuntimeBlackboard() = default;
  // Throws std::runtime_error on a name declared twice for one kind.
  explicit RuntimeBlackboard(const Blackboard* declaration);

  // Throw std::runtime_error for a name neither declared nor set.
  bool GetBool(const std::string& parameterName) const;
  float GetFloat(const std::string& parameterName) const;
  void SetBool(const std::string& parameterName, bool value) { bools_[parameterName] = value; }
  void SetFloat(const std::string& parameterName, float value) { floats_[parameterName] = value; }

  bool HasBool(const std::string& parameterName) const { return bools_.contains(parameterName); }
  bool HasFloat(const std::string& parameterName) const { return floats_.contains(parameterName); }

private:
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace game
