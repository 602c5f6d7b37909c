#pragma once
// A small finite-state machine whose states, transitions and conditions are
// authored data. Each frame the current state updates, then the first of its
// transitions whose conditions all hold is taken. Entering a state runs a
// fresh copy of its asset, so per-entry data starts from the authored values.

#include <memory>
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

  virtual bool IsTrue(const RuntimeBlackboard& blackboard) const = 0;
  virtual ParameterKind Kind() const = 0;
};

class BoolCondition : public Condition {
public:
  bool expectedValue = false;

  void fields(engine::FieldVisitor& v) override { v("parameterName", parameterName)("expectedValue", expectedValue); }
  bool IsTrue(const RuntimeBlackboard& blackboard) const override;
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
  bool IsTrue(const RuntimeBlackboard& blackboard) const override;
  ParameterKind Kind() const override { return ParameterKind::Float; }
};

class State;

struct Transition {
  engine::AssetRef<State> targetState;
  std::vector<std::shared_ptr<Condition>> conditions;  // shared by the copies of a state; never changed

  void fields(engine::FieldVisitor& v) { v("targetState", targetState)("conditions", conditions); }
  bool IsValid(const RuntimeBlackboard& blackboard) const;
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

  const Transition* FindValidTransition(const RuntimeBlackboard& blackboard) const;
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
  std::unique_ptr<State> current_;
  std::unique_ptr<State> previous_;  // kept while a state may still be on the stack
};

}  // namespace game
