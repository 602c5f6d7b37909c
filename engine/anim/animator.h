#pragma once
// Plays an animation state machine on its object: parameters set by the game
// choose the transitions, the current clip (blended with the last one during a
// transition) poses the objects below, and clip events call operations by
// name on this object. Runs with the late per-frame work, on scaled time.

#include <map>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"

namespace engine {

class Animator : public Component {
public:
  AssetRef<AnimatorController> controller;

  void fields(FieldVisitor& v) override { v("controller", controller); }

  void setFloat(const std::string& name, float value);
  float getFloat(const std::string& name) const;
  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  bool isTriggerSet(const std::string& name) const;

  const std::string& currentState() const { return current_.name; }
  float stateTime() const { return current_.time; }  // seconds into the current state
  bool isInTransition() const { return !next_.name.empty(); }

  // Advances by `seconds` and poses the objects (done every frame by itself).
  void advance(float seconds);

protected:
  void awake() override;
  void lateUpdate() override;

private:
  struct Playing {
    std::string name;
    const AnimatorState* state = nullptr;
    float time = 0;
  };
  void tellEntered(const Playing& playing);
  void tellLeft(const Playing& playing);
  struct Parameter {
    ParameterKind kind = ParameterKind::Float;
    float value = 0;  // bools and triggers as 0 or 1
  };

  bool conditionsHold(const AnimatorTransition& t) const;
  void startTransition(const AnimatorTransition& t);
  void finishTransition();
  void enter(Playing& playing, const std::string& name);
  void fireEvents(const AnimationClip& clip, float from, float to);
  void bind();
  void pose();
  Parameter* parameter(const std::string& name, ParameterKind kind);
  const Parameter* parameter(const std::string& name) const;

  std::map<std::string, Parameter, std::less<>> parameters_;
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
  std::map<std::string, std::vector<std::shared_ptr<StateBehaviour>>, std::less<>> behaviours_;  // own copies
  Playing current_;
  Playing next_;
  float transitionTime_ = 0;
  float transitionDuration_ = 0;
};

}  // namespace engine
