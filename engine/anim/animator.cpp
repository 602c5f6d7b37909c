/*
 * Plays keyframed clips on an object and its children under the control of a state machine. Waking
 * copies the controller's parameters and behaviours, binds the animated paths and enters the first
 * state. After that each late update picks a transition, moves the playing times on, fires the
 * events passed and writes the blended pose. The state being played and the one being faded in are
 * kept side by side, and most steps read or swap that pair. Binding has to come before the first
 * pose, which looks its curves up in the tables built there.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/core/world.h"
#include "engine/draw/sprite.h"

namespace engine {

// The first state with the name wins if two share it; null means there is none.
const AnimatorState* AnimatorController::state(std::string_view name) const {
  for (const AnimatorState& s : states) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

namespace {

// Playing times run on unwrapped and are folded only here: with a length of 2, time 5 samples at 1
// in a looping clip and at 2 in one that holds its end. A length of zero or less gives 0, which
// also keeps fmod from dividing by zero.
float clipTime(const AnimatorState* state, float time) {
  if (!state || !state->clip) return 0;
  const AnimationClip& clip = *state->clip;
  if (clip.length <= 0) return 0;
  return clip.loop ? std::fmod(time, clip.length) : std::min(time, clip.length);
}

}  // namespace

void Animator::awake() {
  if (!controller) return;
  for (const AnimatorParameter& p : controller->parameters) {
    // Every kind is stored as a float, with 1 and 0 for true and false, so one comparison routine
    // serves all conditions.
    parameters_[p.name] = {p.kind, p.kind == ParameterKind::Float ? p.defaultFloat : (p.defaultBool ? 1.0f : 0.0f)};
  }
  for (const AnimatorState& s : controller->states) {
    // Each animator gets its own clones, so behaviours do not share state through the controller.
    for (const auto& b : s.behaviours) behaviours_[s.name].push_back(b->clone());
  }
  // Must precede entering the first state, whose behaviours may already change the object tree.
  bind();
  const std::string first =
      !controller->defaultState.empty() ? controller->defaultState
                                        : (controller->states.empty() ? std::string() : controller->states.front().name);
  if (!first.empty()) {
    enter(current_, first);
    tellEntered(current_);
  }
}

void Animator::tellEntered(const Playing& playing) {
  auto it = behaviours_.find(playing.name);
  if (it == behaviours_.end()) return;
  for (const auto& b : it->second) b->onStateEnter(*this);
}

void Animator::tellLeft(const Playing& playing) {
  auto it = behaviours_.find(playing.name);
  if (it == behaviours_.end()) return;
  for (const auto& b : it->second) b->onStateExit(*this);
}

// A parameter of another kind is treated like a missing one: a warning and null, so the setters
// change nothing.
Animator::Parameter* Animator::parameter(const std::string& name, ParameterKind kind) {
  auto it = parameters_.find(name);
  if (it == parameters_.end() || it->second.kind != kind) {
    log::warn("animator of \"", gameObject().name(), "\" has no ", enumName(kind), " parameter \"", name, "\"");
    return nullptr;
  }
  return &it->second;
}

// Reading checks no kind and gives no warning; the getters turn null into 0 or false.
const Animator::Parameter* Animator::parameter(const std::string& name) const {
  auto it = parameters_.find(name);
  return it == parameters_.end() ? nullptr : &it->second;
}

void Animator::setFloat(const std::string& name, float value) {
  if (Parameter* p = parameter(name, ParameterKind::Float)) p->value = value;
}
float Animator::getFloat(const std::string& name) const {
  const Parameter* p = parameter(name);
  return p ? p->value : 0;
}
void Animator::setBool(const std::string& name, bool value) {
  if (Parameter* p = parameter(name, ParameterKind::Bool)) p->value = value ? 1.0f : 0.0f;
}
bool Animator::getBool(const std::string& name) const { return getFloat(name) != 0; }
// The trigger stays set over any number of frames until a transition that names it is taken or it
// is reset.
void Animator::setTrigger(const std::string& name) {
  if (Parameter* p = parameter(name, ParameterKind::Trigger)) p->value = 1;
}
void Animator::resetTrigger(const std::string& name) {
  if (Parameter* p = parameter(name, ParameterKind::Trigger)) p->value = 0;
}
bool Animator::isTriggerSet(const std::string& name) const { return getFloat(name) != 0; }

// Does not tell the behaviours; callers do that. An unknown name leaves the state null, and once
// that is the current state, advance() returns at its first check.
void Animator::enter(Playing& playing, const std::string& name) {
  playing.name = name;
  playing.state = controller->state(name);
  playing.time = 0;
  if (!playing.state) log::error("animator of \"", gameObject().name(), "\" has no state \"", name, "\"");
}

// All conditions must hold, and a missing parameter counts as 0. With no conditions and no exit
// time the transition is taken at once.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const Parameter* p = parameter(c.parameter);
    const float v = p ? p->value : 0;
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::Greater: holds = v > c.threshold; break;
      case ConditionMode::Less: holds = v < c.threshold; break;
      case ConditionMode::Equals: holds = v == c.threshold; break;
      case ConditionMode::NotEqual: holds = v != c.threshold; break;
      case ConditionMode::If: holds = v != 0; break;
      case ConditionMode::IfNot: holds = v == 0; break;
    }
    if (!holds) return false;
  }
  if (t.hasExitTime) {
    // The exit time is a fraction of the clip's length: 0.75 of a 2 s clip is met from 1.5 s on,
    // and stays met in later loops because the time is not wrapped. Without a clip it is met
    // immediately.
    const float length = current_.state && current_.state->clip ? current_.state->clip->length : 0;
    if (current_.time + 1e-6f < t.exitTime * length) return false;
  }
  return true;
}

// The new state's behaviours hear of the entry before the old state's hear of the exit, even when
// a zero duration finishes the transition within this call.
void Animator::startTransition(const AnimatorTransition& t) {
  // The triggers a transition uses are spent by it.
  for (const AnimatorCondition& c : t.conditions) {
    auto it = parameters_.find(c.parameter);
    if (it != parameters_.end() && it->second.kind == ParameterKind::Trigger) it->second.value = 0;
  }
  enter(next_, t.to);
  tellEntered(next_);
  transitionTime_ = 0;
  transitionDuration_ = t.duration;
  if (t.duration <= 0) finishTransition();
}

void Animator::finishTransition() {
  // Copied first, because the exit is told only after the swap, when current_ is already the new
  // state.
  const Playing left = current_;
  current_ = next_;
  next_ = {};
  tellLeft(left);
}

void Animator::lateUpdate() { advance(static_cast<float>(world().time().deltaTime())); }

// Transitions are looked for only while none is running, so one cannot interrupt another, and at
// most one starts per call.
void Animator::advance(float seconds) {
  if (!controller || !current_.state) return;
  if (!isInTransition()) {
    // Transitions from any state first, then the current state's own, in authored order.
    for (bool fromAny : {true, false}) {
      bool taken = false;
      for (const AnimatorTransition& t : controller->transitions) {
        const bool matches = fromAny ? t.from == AnimatorTransition::AnyState : t.from == current_.name;
        // A transition from any state is skipped when it leads to the current state, which would
        // otherwise restart for as long as the conditions hold; a state's own transition to itself
        // is allowed.
        if (!matches || (fromAny && t.to == current_.name) || !conditionsHold(t)) continue;
        startTransition(t);
        taken = true;
        break;
      }
      if (taken) break;
    }
  }

  auto step = [&](Playing& playing) {
    const float before = playing.time;
    playing.time += seconds * (playing.state ? playing.state->speed : 1);
    if (playing.state && playing.state->clip) fireEvents(*playing.state->clip, before, playing.time);
  };
  step(current_);
  if (isInTransition()) {
    transitionTime_ += seconds;
    // The state left hears so before the next one plays on, so what it undoes
    // on exit never undoes what the next one does in that frame.
    if (transitionTime_ >= transitionDuration_) {
      finishTransition();
      // The new state has not moved yet in this frame, so it gets the whole step, on top of the
      // time it gathered while fading in.
      step(current_);
    } else {
      step(next_);
    }
  }
  pose();
}

// For a looping clip of length 1 going from 0.9 to 2.1, an event at 0.5 fires once, at 1.5, and
// one at 0 fires twice, at 1 and 2. Time standing still or running backwards fires nothing.
void Animator::fireEvents(const AnimationClip& clip, float from, float to) {
  if (clip.length <= 0 || to <= from) return;
  // Every crossing of an event's time in (from, to], over as many loops as passed.
  const float cycles = clip.loop ? std::floor(from / clip.length) : 0;
  for (float base = cycles * clip.length; base <= to; base += clip.length) {
    for (const ClipEvent& e : clip.events) {
      const float at = base + e.time;
      const bool crossed = at > from && at <= to;
      // An event at time 0 of the first cycle fires on entering.
      const bool atStart = from == 0 && base == 0 && e.time == 0;
      if (crossed || atStart) world().sendMessage(gameObject(), e.operation);
    }
    if (!clip.loop) break;
  }
}

// Binds every animated path now: parts may leave this object's tree later.
void Animator::bind() {
  // Sorted and made unique, so clips that animate the same property of the same object share one
  // binding and can be blended there.
  std::vector<std::pair<std::string, ClipProperty>> keys;
  for (const AnimatorState& s : controller->states) {
    if (!s.clip) continue;
    for (const ClipCurve& c : s.clip->curves) keys.emplace_back(c.path, c.property);
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  for (const auto& [path, property] : keys) {
    // A path that is not found is bound to null, and pose() passes over it.
    GameObject* found = path.empty() ? &gameObject() : gameObject().find(path);
    bindings_.push_back({path, property, Ref<GameObject>(found)});
  }
  for (const AnimatorState& s : controller->states) {
    if (!s.clip || curveBindings_.count(s.clip.get())) continue;
    std::vector<size_t>& indices = curveBindings_[s.clip.get()];
    for (const ClipCurve& c : s.clip->curves) {
      // The search always hits, since the keys were gathered from these same curves, and a key's
      // position is also its index in bindings_.
      const auto at = std::lower_bound(keys.begin(), keys.end(), std::make_pair(c.path, c.property));
      indices.push_back(static_cast<size_t>(at - keys.begin()));
    }
  }
}

// Each property becomes a weighted mean: 10 in the current clip and 30 in the next, a quarter into
// the transition, give (7.5 + 7.5) / 1 = 15. If only the next clip drives it, 7.5 / 0.25 gives the
// full 30.
void Animator::pose() {
  blend_.assign(bindings_.size(), {});
  const float w = isInTransition() && transitionDuration_ > 0 ? std::clamp(transitionTime_ / transitionDuration_, 0.0f, 1.0f) : 0;
  auto sample = [&](const Playing& playing, float weight) {
    if (!playing.state || !playing.state->clip || weight <= 0) return;
    const AnimationClip& clip = *playing.state->clip;
    const std::vector<size_t>& indices = curveBindings_.at(&clip);
    const float t = clipTime(playing.state, playing.time);
    for (size_t i = 0; i < clip.curves.size(); ++i) {
      Blend& b = blend_[indices[i]];
      b.sum += clip.curves[i].curve.evaluate(t) * weight;
      b.weight += weight;
    }
  };
  sample(current_, 1 - w);
  sample(next_, w);

  for (size_t i = 0; i < bindings_.size(); ++i) {
    GameObject* object = bindings_[i].target.get();
    // Properties that neither playing clip drives keep the value they have.
    if (!object || blend_[i].weight <= 0) continue;
    const float value = blend_[i].sum / blend_[i].weight;
    Transform& t = object->transform();
    // Read afresh for each binding, so writing one axis keeps what an earlier binding wrote to the
    // other.
    Vec3 p = t.localPosition();
    Vec3 s = t.localScale();
    switch (bindings_[i].property) {
      case ClipProperty::PositionX: p.x = value; t.setLocalPosition(p); break;
      case ClipProperty::PositionY: p.y = value; t.setLocalPosition(p); break;
      case ClipProperty::Rotation: t.setLocalRotation(value); break;
      case ClipProperty::ScaleX: s.x = value; t.setLocalScale(s); break;
      case ClipProperty::ScaleY: s.y = value; t.setLocalScale(s); break;
      case ClipProperty::Active: object->setActive(value >= 0.5f); break;
      default:
        if (auto* sprite = object->getComponent<Sprite>()) {
          // The channels must stand in the same order as ColorR to ColorA in ClipProperty, because
          // the offset from ColorR is the index.
          float* channel[] = {&sprite->color.r, &sprite->color.g, &sprite->color.b, &sprite->color.a};
          *channel[static_cast<int>(bindings_[i].property) - static_cast<int>(ClipProperty::ColorR)] = value;
        }
        break;
    }
  }
}

}  // namespace engine
