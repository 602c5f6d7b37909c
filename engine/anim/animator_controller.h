#pragma once
// An animation state machine: parameters, states playing clips, and
// transitions with conditions, exit times and blend durations. A transition
// from "Any" may leave every state.

#include <array>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/state_behaviour.h"

namespace engine {

enum class ParameterKind { Float, Bool, Trigger };
enum class ConditionMode { Greater, Less, Equals, NotEqual, If, IfNot };

template <>
struct EnumNames<ParameterKind> {
  static constexpr std::string_view typeName = "ParameterKind";
  static constexpr std::array<std::string_view, 3> names{"Float", "Bool", "Trigger"};
};

template <>
struct EnumNames<ConditionMode> {
  static constexpr std::string_view typeName = "ConditionMode";
  static constexpr std::array<std::string_view, 6> names{"Greater", "Less", "Equals", "NotEqual", "If", "IfNot"};
};

struct AnimatorParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Float;
  float defaultFloat = 0;
  bool defaultBool = false;
  void fields(FieldVisitor& v) {
    v("name", name)("kind", kind)("defaultFloat", defaultFloat)("defaultBool", defaultBool);
  }
};

// Greater/Less/Equals/NotEqual compare a float with the threshold; If/IfNot
// test a bool or a trigger.
struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
  void fields(FieldVisitor& v) { v("parameter", parameter)("mode", mode)("threshold", threshold); }
};

struct AnimatorTransition {
  static constexpr const char* AnyState = "Any";

  std::string from;  // a state name, or "Any"
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // in lengths of the source clip
  float duration = 0.1f;  // seconds of blending
  void fields(FieldVisitor& v) {
    v("from", from)("to", to)("conditions", conditions)("hasExitTime", hasExitTime)("exitTime", exitTime)(
        "duration", duration);
  }
};

struct AnimatorState {
  std::string name;
  AssetRef<AnimationClip> clip;
  float speed = 1;
  std::vector<std::shared_ptr<StateBehaviour>> behaviours;  // each animator plays copies
  void fields(FieldVisitor& v) { v("name", name)("clip", clip)("speed", speed)("behaviours", behaviours); }
};

class AnimatorController : public DataAsset {
public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // the first state when empty

  void fields(FieldVisitor& v) override {
    v("parameters", parameters)("states", states)("transitions", transitions)("defaultState", defaultState);
  }

  const AnimatorState* state(std::string_view name) const;
};

}  // namespace engine
