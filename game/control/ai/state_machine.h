#pragma once
// A small finite-state machine whose states, transitions and conditions are
// authored data. Each frame the current state updates, then the first of its
// transitions whose conditions all hold is taken. Entering a state runs a
// fresh copy of its asset, so per-entry data starts from the authored values.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "game/control/ai/blackboard.h"

namespace game {

class FSM;
class RuntimeBlackboard;

enum class ParameterKind { Bool, Float };

// A blackboard parameter a state or condition reads or writes, for checking a graph.
struct ParameterUse {
  ParameterKind kind;
  std::string name;
};

class Condition : public engine::DataAsset {
public:
  std::string parameterName;

  virtual ParameterKind Kind() const = 0;
  // The place of parameterName among the blackboard's values of Kind(); throws
  // std::runtime_error for a name the blackboard does not have.
  size_t Resolve(const RuntimeBlackboard& blackboard) const;
  // Whether it holds for the value at a place Resolve gave.
  virtual bool IsTrueAt(const RuntimeBlackboard& blackboard, size_t place) const = 0;
  // By name, looked up now.
  bool IsTrue(const RuntimeBlackboard& blackboard) const { return IsTrueAt(blackboard, Resolve(blackboard)); }
};

class BoolCondition : public Condition {
public:
  bool expectedValue = false;

  void fields(engine::FieldVisitor& v) override { v("parameterName", parameterName)("expectedValue", expectedValue); }
  bool IsTrueAt(const RuntimeBlackboard& blackboard, size_t place) const override;
  ParameterKind Kind() const override { return ParameterKind::Bool; }
};

enum class ComparisonOperator { Greater, GreaterOrEqual, Equal, LessOrEqual, Less };

}  // namespace game

template <>
struct engine::EnumNames<game::ComparisonOperator> {
  static constexpr std::string_view typeName = "ComparisonOperator";
  static constexpr std::array<std::string_view, 5> names{"Greater", "GreaterOrEqual", "Equal", "LessOrEqual", "Less"};
};

// A condition sits inline in its transition as {"FloatCondition": {...}}: the
// key names any registered Condition type.
template <>
struct engine::FieldTraits<std::shared_ptr<game::Condition>> {
  static void read(std::shared_ptr<game::Condition>& f, const Json& v, ReadContext& ctx);
};

namespace game {

class FloatCondition : public Condition {
public:
  ComparisonOperator comparisonOperator = ComparisonOperator::Greater;
  float rightHandSide = 0;

  void fields(engine::FieldVisitor& v) override {
    v("parameterName", parameterName)("comparisonOperator", comparisonOperator)("rightHandSide", rightHandSide);
  }
  // Throws std::runtime_error for an operator value outside the enumeration.
  bool IsTrueAt(const RuntimeBlackboard& blackboard, size_t place) const override;
  ParameterKind Kind() const override { return ParameterKind::Float; }
};

class State;

struct Transition {
  engine::AssetRef<State> targetState;
  std::vector<std::shared_ptr<Condition>> conditions;  // shared by the copies of a state; never changed

  void fields(engine::FieldVisitor& v) { v("targetState", targetState)("conditions", conditions); }
  // `places`, one per condition, keeps each condition's blackboard place once
  // found (Condition::Resolve); empty, every name is looked up now.
  bool IsValid(const RuntimeBlackboard& blackboard, std::span<size_t> places = {}) const;
};

class State : public engine::DataAsset {
public:
  std::vector<Transition> transitions;  // in priority order

  void fields(engine::FieldVisitor& v) override { v("transitions", transitions); }

  virtual void OnEnter(FSM& fsm) = 0;
  virtual void OnUpdate() {}
  virtual void OnExit() {}

  // What this kind of state writes and reads on the blackboard, so a graph
  // can be checked before it runs.
  virtual std::vector<ParameterUse> ParametersWritten() const { return {}; }
  virtual std::vector<ParameterUse> ParametersRead() const { return {}; }

  // The first transition whose conditions all hold; `places` as for
  // Transition::IsValid, for every transition's conditions in order.
  const Transition* FindValidTransition(const RuntimeBlackboard& blackboard, std::span<size_t> places = {}) const;
};

// A fresh instance of a state asset of a registered type: its listed fields
// copied, everything else as constructed. Throws std::logic_error for a type
// that is not registered.
std::unique_ptr<State> copyState(const State& original);

class FSM : public engine::Component {
public:
  engine::AssetRef<game::Blackboard> blackboard;
  engine::AssetRef<State> startState;
  bool isRunning = false;

  void fields(engine::FieldVisitor& v) override { v("blackboard", blackboard)("startState", startState); }

  void Run() { isRunning = true; }
  void Stop() { isRunning = false; }
  void Transition(const State& state);

  State* currentState() const { return current_.get(); }
  // Made from `blackboard` on first use: the first run, or an owner's earlier call.
  RuntimeBlackboard& Blackboard();

  // What keeps this machine's authored graph from running: a missing start
  // state or blackboard, a transition without a target, a parameter read that
  // the blackboard does not declare and no reachable state writes.
  std::vector<std::string> Problems() const;

protected:
  void start() override;
  void update() override;

private:
  RuntimeBlackboard live_;
  bool madeBlackboard_ = false;
  // Per state asset entered, the blackboard place of each of its transitions'
  // conditions in order, found at first use; a name the blackboard lacks is
  // looked for again at the next use, as a state may write it meanwhile.
  std::map<const State*, std::vector<size_t>> conditionPlaces_;
  std::vector<size_t>* currentPlaces_ = nullptr;
  std::unique_ptr<State> current_;
  std::unique_ptr<State> previous_;  // kept while a state may still be on the stack
};

}  // namespace game
