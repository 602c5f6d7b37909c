#include "game/control/ai/state_machine.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/log/log.h"

void engine::FieldTraits<std::shared_ptr<game::Condition>>::read(std::shared_ptr<game::Condition>& f,
                                                                   const Json& v, ReadContext& ctx) {
  // Cleared first, so a failed read leaves null and not an earlier condition. IsValid and Problems
  // below both skip null entries.
  f.reset();
  if (!v.is_object() || v.size() != 1) {
    return ctx.error("expected one condition as {\"FloatCondition\": {...}}, found " + describeJson(v));
  }
  const std::string& kind = v.begin().key();
  const DataAssetType* type = typeRegistry().dataAssetType(kind);
  std::unique_ptr<Asset> made = type ? type->create() : nullptr;
  auto* condition = dynamic_cast<game::Condition*>(made.get());
  if (!condition) return ctx.error("unknown condition type \"" + kind + "\"");
  // `made` and `condition` point to the same object, so `made` must let go before the shared_ptr
  // takes over, or both would delete it.
  made.release();
  f.reset(condition);
  ReadContext::Scope scope(ctx, kind);
  readRecord(v.begin().value(), ctx, [&](FieldVisitor& visitor) { condition->fields(visitor); });
}

namespace game {

size_t Condition::Resolve(const RuntimeBlackboard& blackboard) const {
  return Kind() == ParameterKind::Bool ? blackboard.boolId(parameterName).index : blackboard.floatId(parameterName).index;
}

bool BoolCondition::IsTrueAt(const RuntimeBlackboard& blackboard, size_t place) const {
  return blackboard.GetBool(RuntimeBlackboard::BoolId{place}) == expectedValue;
}

bool FloatCondition::IsTrueAt(const RuntimeBlackboard& blackboard, size_t place) const {
  const float v = blackboard.GetFloat(RuntimeBlackboard::FloatId{place});
  const float r = rightHandSide;
  switch (comparisonOperator) {
    case ComparisonOperator::Greater: return v > r;
    case ComparisonOperator::GreaterOrEqual: return v >= r;
    case ComparisonOperator::Equal: return v == r;
    case ComparisonOperator::LessOrEqual: return v <= r;
    case ComparisonOperator::Less: return v < r;
  }
  throw std::runtime_error("The ComparisonOperator " + std::to_string(static_cast<int>(comparisonOperator)) +
                           " is not supported for this class.");
}

bool Transition::IsValid(const RuntimeBlackboard& blackboard, std::span<size_t> places) const {
  for (size_t i = 0; i < conditions.size(); ++i) {
    const Condition* condition = conditions[i].get();
    if (!condition) continue;
    size_t lookedUp = RuntimeBlackboard::NoPlace;
    size_t& place = places.empty() ? lookedUp : places[i];
    if (place == RuntimeBlackboard::NoPlace) place = condition->Resolve(blackboard);
    if (!condition->IsTrueAt(blackboard, place)) return false;
  }
  return true;
}

const Transition* State::FindValidTransition(const RuntimeBlackboard& blackboard, std::span<size_t> places) const {
  size_t first = 0;  // the place of this transition's first condition
  for (const Transition& t : transitions) {
    if (t.IsValid(blackboard, places.empty() ? places : places.subspan(first, t.conditions.size()))) return &t;
    first += t.conditions.size();
  }
  return nullptr;
}

std::unique_ptr<State> copyState(const State& original) {
  auto& source = const_cast<State&>(original);  // listing fields does not change them
  const std::string_view name = engine::typeRegistry().nameOf(typeid(source));
  const engine::DataAssetType* type = engine::typeRegistry().dataAssetType(name);
  std::unique_ptr<engine::Asset> made = type ? type->create() : nullptr;
  auto* copy = dynamic_cast<State*>(made.get());
  // The exact type matters, not just that it is a State: the copy below pairs the fields of both
  // objects by position.
  if (!copy || typeid(*copy) != typeid(source)) {
    throw std::logic_error(std::string("the state type ") + typeid(source).name() + " is not registered");
  }
  made.release();
  std::unique_ptr<State> result(copy);
  // Assigns the Asset base alone; the state's own members come from the field lists below.
  static_cast<engine::Asset&>(*result) = source;  // path and identity, for messages
  const auto from = engine::listFields([&](engine::FieldVisitor& v) { source.fields(v); });
  const auto to = engine::listFields([&](engine::FieldVisitor& v) { result->fields(v); });
  // Both lists come from the same fields() of the same type, so entry i is the same member on each
  // side. Members that are not listed, such as MoveState::moveTimer, keep their initial value.
  for (size_t i = 0; i < from.size() && i < to.size(); ++i) to[i].type->copy(to[i].field, from[i].field);
  return result;
}

// Built once: a different `blackboard` assigned after the first call is not picked up.
RuntimeBlackboard& FSM::Blackboard() {
  if (!madeBlackboard_) {
    madeBlackboard_ = true;
    live_ = RuntimeBlackboard(blackboard.get());
  }
  return live_;
}

void FSM::start() {
  Blackboard();
  if (!startState) {
    engine::log::error("The start state on ", gameObject().name(), "'s FSM is null");
    return;
  }
  // A state an owner forced before the first run stays.
  if (!current_) Transition(*startState);
}

void FSM::update() {
  if (!current_ || !isRunning) return;
  current_->OnUpdate();
  if (!current_) return;
  const game::Transition* next = current_->FindValidTransition(Blackboard(), *currentPlaces_);
  if (next && next->targetState) Transition(*next->targetState);
}

void FSM::Transition(const State& state) {
  Blackboard();
  std::unique_ptr<State> copy = copyState(state);
  if (current_) current_->OnExit();
  previous_ = std::move(current_);
  current_ = std::move(copy);
  auto [places, firstEntry] = conditionPlaces_.try_emplace(&state);
  if (firstEntry) {
    size_t conditions = 0;
    for (const game::Transition& t : current_->transitions) conditions += t.conditions.size();
    places->second.assign(conditions, RuntimeBlackboard::NoPlace);
  }
  currentPlaces_ = &places->second;
  current_->OnEnter(*this);
}

namespace {

const char* kindName(ParameterKind kind) { return kind == ParameterKind::Bool ? "bool" : "float"; }

}  // namespace

// Gathers the reasons as text and changes nothing. Without a start state there is no graph to
// walk, so it returns early with what it has.
std::vector<std::string> FSM::Problems() const {
  std::vector<std::string> problems;
  if (!blackboard) problems.push_back("has no blackboard");
  if (!startState) {
    problems.push_back("has no startState");
    return problems;
  }

  // The kind is part of the key: a bool and a float may share a name, and a float read is not
  // satisfied by a bool of that name.
  std::set<std::pair<ParameterKind, std::string>> known;
  if (blackboard) {
    for (const BoolParameter& p : blackboard->boolParameters) {
      if (!known.insert({ParameterKind::Bool, p.variableName}).second) {
        problems.push_back("the blackboard \"" + blackboard->path() + "\" declares the bool parameter \"" +
                           p.variableName + "\" twice");
      }
    }
    for (const FloatParameter& p : blackboard->floatParameters) {
      if (!known.insert({ParameterKind::Float, p.variableName}).second) {
        problems.push_back("the blackboard \"" + blackboard->path() + "\" declares the float parameter \"" +
                           p.variableName + "\" twice");
      }
    }
  }

  // Every state the machine can reach, in the order it would first meet them.
  std::vector<const State*> reached{startState.get()};
  // The list grows while it is walked, so it is indexed; a push_back may move the elements. The
  // find keeps cycles finite: for A to B and B to A, the list ends as A, B.
  for (size_t i = 0; i < reached.size(); ++i) {
    for (const game::Transition& t : reached[i]->transitions) {
      const State* target = t.targetState.get();
      if (target && std::find(reached.begin(), reached.end(), target) == reached.end()) reached.push_back(target);
    }
  }
  // All writers are added before any read is checked, so a parameter counts as known even if the
  // state that writes it comes later in the graph.
  for (const State* s : reached) {
    for (const ParameterUse& use : s->ParametersWritten()) known.insert({use.kind, use.name});
  }

  const std::string boardName = blackboard ? "the blackboard \"" + blackboard->path() + "\"" : "no blackboard";
  auto check = [&](const ParameterUse& use, const std::string& who) {
    if (known.contains({use.kind, use.name})) return;
    problems.push_back(who + " reads the " + kindName(use.kind) + " parameter \"" + use.name + "\" that " + boardName +
                       (blackboard ? " does not declare" : " declares") + " and no state writes");
  };
  for (const State* s : reached) {
    const std::string stateName = "the state \"" + s->path() + "\"";
    for (const ParameterUse& use : s->ParametersRead()) check(use, stateName);
    for (size_t i = 0; i < s->transitions.size(); ++i) {
      const game::Transition& t = s->transitions[i];
      const std::string where = "transition " + std::to_string(i) + " of " + stateName;
      if (!t.targetState) problems.push_back(where + " has no targetState");
      for (const auto& condition : t.conditions) {
        if (condition) check({condition->Kind(), condition->parameterName}, "a condition of " + where);
      }
    }
  }
  return problems;
}

}  // namespace game
