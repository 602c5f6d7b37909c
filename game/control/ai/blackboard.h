#pragma once
// The named bool and float values through which a state machine's states and
// conditions talk: declared with start values in a Blackboard asset, live in
// a RuntimeBlackboard per machine.

#include <cstddef>
#include <string>
#include <string_view>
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

// Values are kept by place: states and conditions find a name's place once
// and read and write through it every frame.
class RuntimeBlackboard {
public:
  static constexpr size_t NoPlace = static_cast<size_t>(-1);
  // A parameter's place among those of its kind, good for the life of this
  // blackboard (a name, once there, never goes).
  template <class T>
  struct Id {
    size_t index = NoPlace;
  };
  using BoolId = Id<bool>;
  using FloatId = Id<float>;

  RuntimeBlackboard() = default;
  // Throws std::runtime_error on a name declared twice for one kind.
  explicit RuntimeBlackboard(const Blackboard* declaration);

  // Throw std::runtime_error for a name neither declared nor set.
  BoolId boolId(std::string_view parameterName) const;
  FloatId floatId(std::string_view parameterName) const;
  // For a writer: the name's place, made (false, 0) when neither declared nor set yet.
  BoolId boolSlot(std::string_view parameterName);
  FloatId floatSlot(std::string_view parameterName);

  // An id not from this blackboard throws std::out_of_range.
  bool GetBool(BoolId id) const { return bools_.values.at(id.index); }
  float GetFloat(FloatId id) const { return floats_.values.at(id.index); }
  void SetBool(BoolId id, bool value) { bools_.values.at(id.index) = value; }
  void SetFloat(FloatId id, float value) { floats_.values.at(id.index) = value; }

  // By name, looked up at every call.
  bool GetBool(std::string_view parameterName) const { return GetBool(boolId(parameterName)); }
  float GetFloat(std::string_view parameterName) const { return GetFloat(floatId(parameterName)); }
  void SetBool(std::string_view parameterName, bool value) { SetBool(boolSlot(parameterName), value); }
  void SetFloat(std::string_view parameterName, float value) { SetFloat(floatSlot(parameterName), value); }

  bool HasBool(std::string_view parameterName) const;
  bool HasFloat(std::string_view parameterName) const;

private:
  // One kind's names and values, side by side.
  template <class T>
  struct Table {
    std::vector<std::string> names;
    std::vector<T> values;

    size_t find(std::string_view name) const;  // NoPlace when not there
    size_t place(const char* kind, std::string_view name) const;  // throws when not there
    size_t slot(std::string_view name);
    void declare(const char* kind, const std::string& name, T value);  // throws when already there
  };

  Table<bool> bools_;
  Table<float> floats_;
};

}  // namespace game
