#pragma once
// Plays an animation state machine on its object: parameters set by the game
// choose the transitions, the current clip (blended with the last one during a
// transition) poses the objects below, and clip events call operations by
// name on this object. Runs with the late per-frame work, on scaled time.
// Names are looked up once: the game resolves its parameters to ids, and the
// animator its transitions' states and conditions when it wakes, so a frame
// compares no strings.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"

namespace engine {

class Animator : public Component {
public:
  // A parameter by its place in the controller's list; calls through an
  // invalid one do nothing.
  struct ParameterId {
    static constexpr size_t None = static_cast<size_t>(-1);
    size_t index = None;
    bool valid() const { return index != None; }
  };

  AssetRef<AnimatorController> controller;

  void fields(FieldVisitor& v) override { v("controller", controller); }

  // The controller's parameter of that name and kind (the last one, if it is
  // declared twice); warns, naming this object, and gives an invalid id when
  // there is none.
  ParameterId parameterId(std::string_view name, ParameterKind kind) const;

  void setFloat(ParameterId id, float value);
  float getFloat(ParameterId id) const;
  void setBool(ParameterId id, bool value);
  bool getBool(ParameterId id) const { return getFloat(id) != 0; }
  void setTrigger(ParameterId id);
  void resetTrigger(ParameterId id);
  bool isTriggerSet(ParameterId id) const { return getFloat(id) != 0; }

  // By name, looked up at every call: for tests and the odd call. Setting an
  // unknown name warns each time; reading one gives 0.
  void setFloat(std::string_view name, float value) { setFloat(parameterId(name, ParameterKind::Float), value); }
  float getFloat(std::string_view name) const { return getFloat(find(name)); }
  void setBool(std::string_view name, bool value) { setBool(parameterId(name, ParameterKind::Bool), value); }
  bool getBool(std::string_view name) const { return getBool(find(name)); }
  void setTrigger(std::string_view name) { setTrigger(parameterId(name, ParameterKind::Trigger)); }
  void resetTrigger(std::string_view name) { resetTrigger(parameterId(name, ParameterKind::Trigger)); }
  bool isTriggerSet(std::string_view name) const { return isTriggerSet(find(name)); }

  std::string_view currentState() const { return current_.name; }
  float stateTime() const { return current_.time; }  // seconds into the current state
  bool isInTransition() const { return !next_.name.empty(); }

  // Advances by `seconds` and poses the objects (done every frame by itself).
  void advance(float seconds);

protected:
  void awake() override;
  void lateUpdate() override;

private:
  static constexpr size_t NoState = static_cast<size_t>(-1);

  // A state playing: its name as authored (a view into the controller) and,
  // when the controller has it, its place there.
  struct Playing {
    std::string_view name;
    size_t index = NoState;
    const AnimatorState* state = nullptr;
    float time = 0;
  };
  struct Parameter {
    ParameterKind kind = ParameterKind::Float;
    float value = 0;  // bools and triggers as 0 or 1
  };
  struct ResolvedCondition {
    ParameterId parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
  };
  // An authored transition with its states and parameters found. A state
  // name stands for the first state of that name, as entering it does.
  struct Route {
    const AnimatorTransition* transition = nullptr;
    bool fromAny = false;
    size_t from = NoState;
    size_t to = NoState;
    std::vector<ResolvedCondition> conditions;
  };

  ParameterId find(std::string_view name) const;
  size_t stateIndex(std::string_view name) const;
  void resolveRoutes();
  void tellEntered(const Playing& playing);
  void tellLeft(const Playing& playing);
  bool conditionsHold(const Route& route) const;
  void startTransition(const Route& route);
  void finishTransition();
  void enter(Playing& playing, std::string_view name, size_t index);
  void fireEvents(const AnimationClip& clip, float from, float to);
  void bind();
  void pose();
  Parameter* parameter(ParameterId id, ParameterKind kind);

  std::vector<Parameter> parameters_;  // in the controller's order
  std::vector<Route> routes_;          // in the controller's order
  // Every animated (path, property), sorted, with its object bound once so
  // detached parts still follow; each clip's curves point into it.
  struct Binding {
    std::string path;
    ClipProperty property;
    Ref<GameObject> target;
  };
  struct Blend {
    float sum = 0;
    float weight = 0;
  };
  std::vector<Binding> bindings_;
  std::map<const AnimationClip*, std::vector<size_t>> curveBindings_;
  std::vector<Blend> blend_;  // kept between frames to spare allocations
  // Own copies, by the place of the first state of their state's name.
  std::vector<std::vector<std::shared_ptr<StateBehaviour>>> behaviours_;
  Playing current_;
  Playing next_;
  float transitionTime_ = 0;
  float transitionDuration_ = 0;
};

}  // namespace engine
