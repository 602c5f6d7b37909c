// The state machine and its blackboard: which transition is taken and when,
// the copy a state runs on, the errors of missing parameters, and what
// check-assets finds wrong in an authored graph.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/register_types.h"
#include "game/control/ai/blackboard.h"
#include "game/control/ai/enemy_states.h"
#include "game/control/ai/state_machine.h"
#include "game/control/ai/state_machine_check.h"
#include "game/register_types.h"
#include "tests/engine/temp_folder.h"

namespace {

using game::ComparisonOperator;

// Counts its calls on the blackboard (shared by every copy) and in itself (per copy).
class CountingState : public game::State {
public:
  std::string label;
  game::FSM* fsm = nullptr;
  int updatesOfThisCopy = 0;

  // Visits the base fields first and then label, so both the authored transitions and the label
  // reach the copy a machine runs; the re-entry test checks both on the new copy.
  void fields(engine::FieldVisitor& v) override {
    State::fields(v);
    v("label", label);
  }
  // The machine must be stored before bump, which reaches the blackboard through fsm. OnUpdate and
  // OnExit rely on this too, so neither may be called on a state that was not entered.
  void OnEnter(game::FSM& machine) override {
    fsm = &machine;
    bump("Enters." + label);
  }
  void OnUpdate() override {
    ++updatesOfThisCopy;
    bump("Updates." + label);
  }
  void OnExit() override { bump("Exits." + label); }

private:
  // Adds one to a float on the machine's blackboard, so the total outlives the copy that counted.
  // The first call for a name starts from 0, because GetFloat throws on a name nobody has set.
  void bump(const std::string& name) {
    auto& board = fsm->Blackboard();
    board.SetFloat(name, (board.HasFloat(name) ? board.GetFloat(name) : 0) + 1);
  }
};

std::shared_ptr<game::Condition> isFlag(const std::string& name, bool expected) {
  auto c = std::make_shared<game::BoolCondition>();
  c->parameterName = name;
  c->expectedValue = expected;
  return c;
}

// The blackboard value is the left operand: compare("x", Greater, 5) asks whether x > 5, which is
// false for the fixture's x of 3.
std::shared_ptr<game::Condition> compare(const std::string& name, ComparisonOperator op, float rhs) {
  auto c = std::make_shared<game::FloatCondition>();
  c->parameterName = name;
  c->comparisonOperator = op;
  c->rightHandSide = rhs;
  return c;
}

class StateMachine : public ::testing::Test {
protected:
  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
    engine::typeRegistry().dataAsset<CountingState>("StateMachineTestCountingState");
    engine::log::setStderr(false);
    a.label = "A";
    b.label = "B";
    c.label = "C";
    board.floatParameters = {{{"x"}, 3}};
    board.boolParameters = {{{"flag"}, true}};
  }
  void TearDown() override { engine::log::setStderr(true); }

  // The blackboard and the start state are set before Run. The object's name, Machine, turns up
  // again in the error expected for a missing start state.
  game::FSM& machine(game::State* start) {
    auto& fsm = world.createObject("Machine").addComponent<game::FSM>();
    fsm.blackboard = &board;
    fsm.startState = start;
    fsm.Run();
    return fsm;
  }
  // Gives 0 for a name that was never written, so a test can expect that something did not happen
  // without GetFloat throwing.
  float count(game::FSM& fsm, const std::string& name) {
    return fsm.Blackboard().HasFloat(name) ? fsm.Blackboard().GetFloat(name) : 0;
  }
  // Needs a running state, since currentState() may be null. Call it again after each frame
  // instead of keeping the reference: a transition puts another copy in place.
  const CountingState& current(game::FSM& fsm) { return dynamic_cast<const CountingState&>(*fsm.currentState()); }

  engine::World world;
  game::Blackboard board;
  CountingState a, b, c;
};

TEST_F(StateMachine, TakesTheFirstValidTransitionInOrder) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::shared_ptr<game::Condition>>> transitions;
    int expected;  // index of the transition taken, -1 for none
  };
  // With x = 3 and flag = true, the third case has one true condition and one false (3 > 5), so
  // its first transition fails and the unconditional one at index 1 is taken.
  const Case cases[] = {
      {"two valid: the first", {{isFlag("flag", true)}, {}}, 0},
      {"an invalid one is passed over", {{isFlag("flag", false)}, {}}, 1},
      {"every condition must hold", {{isFlag("flag", true), compare("x", ComparisonOperator::Greater, 5)}, {}}, 1},
      {"none valid", {{compare("x", ComparisonOperator::GreaterOrEqual, 4)}}, -1},
      {"no conditions is valid", {{}}, 0},
      // The first false condition ends the check: the missing name after it is never read.
      {"stops at the first false", {{isFlag("flag", false), isFlag("missing", true)}, {}}, 1},
  };
  game::RuntimeBlackboard live(&board);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CountingState s;
    for (const auto& conditions : k.transitions) s.transitions.push_back({&b, conditions});
    const game::Transition* t = s.FindValidTransition(live);
    // The transition returned points into s.transitions, so subtracting the start of the vector
    // gives its index. This holds only while the vector is left unchanged after the search.
    EXPECT_EQ(t ? static_cast<int>(t - s.transitions.data()) : -1, k.expected);
  }
}

TEST_F(StateMachine, FloatConditionsCompareExactly) {
  struct Case {
    ComparisonOperator op;
    float rhs;
    bool expected;
  };
  // The left side is 2 in each row. The rows with 2 on the right tell the strict operators from
  // the inclusive ones, and the nextafter row, the very next float above 2, would come out true if
  // Equal allowed any tolerance.
  const Case cases[] = {
      {ComparisonOperator::Greater, 1, true},        {ComparisonOperator::Greater, 2, false},
      {ComparisonOperator::GreaterOrEqual, 2, true}, {ComparisonOperator::GreaterOrEqual, 2.5f, false},
      {ComparisonOperator::Equal, 2, true},          {ComparisonOperator::Equal, std::nextafter(2.f, 3.f), false},
      {ComparisonOperator::LessOrEqual, 2, true},    {ComparisonOperator::LessOrEqual, 1.5f, false},
      {ComparisonOperator::Less, 2, false},          {ComparisonOperator::Less, 3, true},
  };
  game::RuntimeBlackboard live;
  live.SetFloat("v", 2);
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(engine::enumName(k.op)) + " " + std::to_string(k.rhs));
    EXPECT_EQ(compare("v", k.op, k.rhs)->IsTrue(live), k.expected);
  }
  // A value outside the enum must throw, not quietly count as false. The whole text is compared,
  // including the number 7 taken from the cast.
  try {
    compare("v", static_cast<ComparisonOperator>(7), 0)->IsTrue(live);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "The ComparisonOperator 7 is not supported for this class.");
  }
}

TEST_F(StateMachine, BlackboardParametersByKindAndName) {
  game::RuntimeBlackboard live(&board);
  EXPECT_TRUE(live.GetBool("flag"));
  EXPECT_EQ(live.GetFloat("x"), 3);
  // A name the authored blackboard does not declare is created by the write, while writing x below
  // replaces the 3 copied from it.
  live.SetFloat("added", 1.25f);
  EXPECT_EQ(live.GetFloat("added"), 1.25f);
  live.SetFloat("x", 4);
  EXPECT_EQ(live.GetFloat("x"), 4);

  // Turns a read into its error text. A read that succeeds gives "no exception", so the comparison
  // fails with a readable value; exceptions of other types pass through to the test framework.
  auto message = [](auto read) -> std::string {
    try {
      read();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "no exception";
  };
  // A name is of one kind and compared exactly.
  EXPECT_EQ(message([&] { live.GetFloat("flag"); }), "Could not find the float parameter 'flag'");
  EXPECT_EQ(message([&] { live.GetBool("Flag"); }), "Could not find the bool parameter 'Flag'");

  game::Blackboard twice;
  // Two bools of one name make the constructor throw. Taking one away and adding a float of that
  // same name is accepted, so names need to be unique only within their kind.
  twice.boolParameters = {{{"same"}, false}, {{"same"}, true}};
  EXPECT_THROW(game::RuntimeBlackboard{&twice}, std::runtime_error);
  twice.boolParameters.pop_back();
  twice.floatParameters = {{{"same"}, 1}};  // one of each kind is fine
  EXPECT_NO_THROW(game::RuntimeBlackboard{&twice});

  // The capture has to exist before the constructor runs, which is where the message is logged. A
  // null source is reported but does not throw, and the result still answers lookups, finding
  // nothing.
  engine::LogCapture log;
  game::RuntimeBlackboard none(nullptr);
  EXPECT_TRUE(log.contains("Attempted to initialize RuntimeBlackboard with a Blackboard that is null!"));
  EXPECT_FALSE(none.HasBool("flag"));
}

// States and conditions keep a parameter's id from the moment they find it,
// while other states go on adding names.
TEST_F(StateMachine, AnIdKeepsItsParameterAsNamesAreAdded) {
  game::RuntimeBlackboard live(&board);
  const auto x = live.floatId("x");
  const auto flag = live.boolId("flag");
  const auto added = live.floatSlot("added");
  for (const char* name : {"a", "b", "c", "d", "e"}) live.SetFloat(name, 9);
  live.SetBool("other", false);
  EXPECT_EQ(live.GetFloat(x), 3);
  EXPECT_TRUE(live.GetBool(flag));
  EXPECT_EQ(live.GetFloat(added), 0);
  live.SetFloat(x, 7);
  live.SetFloat(added, 2);
  EXPECT_EQ(live.GetFloat("x"), 7);
  EXPECT_EQ(live.GetFloat("added"), 2);
  EXPECT_EQ(live.floatSlot("x").index, x.index) << "a writer finds the declared parameter";
  try {
    live.boolId("x");
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Could not find the bool parameter 'x'");
  }
}

// A computer's walk needs the danger zone's radius: on a blackboard without
// it the entry says so, by name, once.
TEST_F(StateMachine, AWalkOnABlackboardWithoutTheRadiusIsReportedOnEntry) {
  game::MoveState walk;
  engine::LogCapture log;
  game::FSM& fsm = machine(&walk);
  world.runFrames(5, 0.02);
  int reports = 0;
  for (const std::string& line : log.lines()) {
    reports += line.find("Could not find the float parameter 'DangerZoneRadius'") != std::string::npos;
  }
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(fsm.currentState()->path(), walk.path()) << "the machine stays where it is";
}

TEST_F(StateMachine, AnUnconditionalTransitionFiresRightAfterTheFirstUpdate) {
  // An empty condition list is valid at once, so a single frame takes A through enter, update and
  // exit and leaves B current.
  a.transitions = {{&b, {}}};
  game::FSM& fsm = machine(&a);
  world.frame(0.02);
  EXPECT_EQ(count(fsm, "Enters.A"), 1);
  EXPECT_EQ(count(fsm, "Updates.A"), 1);
  EXPECT_EQ(count(fsm, "Exits.A"), 1);
  EXPECT_EQ(current(fsm).label, "B");
  EXPECT_EQ(count(fsm, "Updates.B"), 0);  // its first update comes next frame
  world.frame(0.02);
  EXPECT_EQ(count(fsm, "Updates.B"), 1);
}

TEST_F(StateMachine, EachEntryRunsAFreshCopyOfTheAsset) {
  // The board does not declare "again". The machine still has to update A in each of the three
  // frames, and the transition is taken only after the flag is written.
  a.transitions = {{&a, {isFlag("again", true)}}};
  game::FSM& fsm = machine(&a);
  world.runFrames(3, 0.02);
  const game::State* first = fsm.currentState();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, &a);
  EXPECT_EQ(current(fsm).updatesOfThisCopy, 3);
  EXPECT_EQ(a.updatesOfThisCopy, 0);  // the authored asset never runs

  fsm.Blackboard().SetBool("again", true);
  world.frame(0.02);  // re-enters its own asset
  EXPECT_EQ(count(fsm, "Exits.A"), 1);
  EXPECT_EQ(count(fsm, "Enters.A"), 2);
  EXPECT_EQ(current(fsm).label, "A");  // authored fields copied
  // The old copy would stand at 4 here, three updates plus the one in this frame, so 0 shows that
  // a new copy was made.
  EXPECT_EQ(current(fsm).updatesOfThisCopy, 0);
  EXPECT_EQ(current(fsm).transitions.size(), 1u);
}

TEST_F(StateMachine, StopAndRunKeepTheCurrentCopyAndItsData) {
  a.transitions = {{&b, {compare("x", ComparisonOperator::Greater, 10)}}};
  game::FSM& fsm = machine(&a);
  world.runFrames(2, 0.02);
  const game::State* copy = fsm.currentState();

  fsm.Stop();
  // Raises x from 3 to 11, past the limit of 10, while the machine is stopped. The five frames
  // that follow must neither update the copy nor take the transition.
  fsm.Blackboard().SetFloat("x", 11);  // would transition if it ran
  world.runFrames(5, 0.02);
  EXPECT_EQ(fsm.currentState(), copy);
  EXPECT_EQ(current(fsm).updatesOfThisCopy, 2);

  fsm.Run();
  world.frame(0.02);
  // Two updates before the stop and one after it. The total is read from the blackboard because by
  // now the current state is B.
  EXPECT_EQ(count(fsm, "Updates.A"), 3);
  EXPECT_EQ(current(fsm).label, "B");
}

// The machine keeps the parameter each condition reads per state it entered:
// coming back to a state, or entering another, reads the right ones.
TEST_F(StateMachine, EachStateReadsItsOwnConditionsParameters) {
  a.transitions = {{&b, {isFlag("go", true)}}};
  b.transitions = {{&c, {compare("x", ComparisonOperator::Greater, 5)}}, {&a, {isFlag("go", false)}}};
  c.transitions = {{&a, {compare("x", ComparisonOperator::Less, 0)}}};
  game::FSM& fsm = machine(&a);
  fsm.Blackboard().SetBool("go", false);
  struct Step {
    bool go;
    float x;
    const char* state;  // after a frame
  };
  const Step steps[] = {{false, 3, "A"}, {true, 3, "B"}, {false, 3, "A"}, {true, 3, "B"},
                        {true, 6, "C"},  {true, 3, "C"}, {true, -1, "A"}, {true, -1, "B"}};
  for (const Step& step : steps) {
    fsm.Blackboard().SetBool("go", step.go);
    fsm.Blackboard().SetFloat("x", step.x);
    world.frame(0.02);
    EXPECT_EQ(current(fsm).label, step.state) << "go " << step.go << ", x " << step.x;
  }
}

TEST_F(StateMachine, WithoutAStartStateItReportsAndDoesNothing) {
  // Set up before the machine, so the error is caught whether Run or a later frame reports it.
  engine::LogCapture log;
  game::FSM& fsm = machine(nullptr);
  world.runFrames(3, 0.02);
  EXPECT_TRUE(log.contains("The start state on Machine's FSM is null"));
  EXPECT_EQ(fsm.currentState(), nullptr);
  EXPECT_TRUE(fsm.Blackboard().GetBool("flag"));  // the blackboard is made all the same
}

// ---- authored graphs ----

class AuthoredGraph : public ::testing::Test {
protected:
  void SetUp() override {
    engine::registerEngineTypes();
    game::registerTypes();
    std::filesystem::create_directories(root / "ai");
    write("machine.json", R"({"template": {"name": "Brain", "children": [{"name": "Mind", "components": [
        {"FSM": {"blackboard": "ai/board.json", "startState": "ai/move.json"}}]}]}})");
    write("ai/move.json", R"({"MoveState": {"transitions": [{"targetState": "ai/rest.json", "conditions": [
        {"BoolCondition": {"parameterName": "InDangerZone", "expectedValue": true}}]}]}})");
  }

  // The temporary stream closes at the end of the statement, so the file is complete before
  // problems() reads it. Writing to an existing path replaces the file.
  void write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
  // Opens a new database on each call, after the test has written its files, and joins the general
  // asset problems with those of the state machines. A test that expects one problem therefore
  // rules out extras from either check.
  std::vector<std::string> problems() {
    engine::AssetDatabase assets(root);
    std::vector<std::string> found;
    for (const auto& e : assets.checkAll()) found.push_back(e.message());
    for (const auto& e : game::checkStateMachines(assets)) found.push_back(e.message());
    return found;
  }
  // Both parts must stand in the same message; finding them in two different ones does not count.
  static bool anyContains(const std::vector<std::string>& lines, const std::string& a, const std::string& b = "") {
    for (const auto& line : lines) {
      if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    }
    return false;
  }

  testing_support::TempFolder folder{"ragduel-fsm-"};
  std::filesystem::path root = folder.path();
};

TEST_F(AuthoredGraph, AParameterNobodyDeclaresOrWritesIsNamed) {
  write("ai/board.json", R"({"Blackboard": {"floatParameters": [{"variableName": "DangerZoneRadius", "defaultValue": 2}]}})");
  // Points back to move.json, which makes the graph a loop that the check has to get through
  // without repeating a problem.
  write("ai/rest.json", R"({"IdleState": {"transitions": [{"targetState": "ai/move.json", "conditions": [
      {"FloatCondition": {"parameterName": "Patience", "comparisonOperator": "Less", "rightHandSide": 0}}]}]}})");
  const auto found = problems();
  ASSERT_EQ(found.size(), 1u) << (found.empty() ? "" : found.front());
  EXPECT_TRUE(anyContains(found, "machine.json", "\"Patience\"")) << found.front();
  EXPECT_TRUE(anyContains(found, "Brain/Mind/FSM", "ai/rest.json")) << found.front();
}

TEST_F(AuthoredGraph, AMoveStateNeedsTheDangerZoneRadiusDeclared) {
  // DangerZone is only the beginning of the name needed, so a check that matched part of a name
  // would miss this. No condition mentions the radius; the need for it comes from the MoveState
  // itself.
  write("ai/board.json", R"({"Blackboard": {"floatParameters": [{"variableName": "DangerZone", "defaultValue": 2}]}})");
  write("ai/rest.json", R"({"IdleState": {}})");
  const auto found = problems();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(anyContains(found, "machine.json", "\"DangerZoneRadius\"")) << found.front();
  EXPECT_TRUE(anyContains(found, "ai/move.json", "ai/board.json")) << found.front();
}

TEST_F(AuthoredGraph, UnknownStateAndConditionTypesAreReported) {
  write("ai/board.json", R"({"Blackboard": {"floatParameters": [{"variableName": "DangerZoneRadius", "defaultValue": 2}]}})");
  write("ai/rest.json", R"({"DozeState": {}})");
  // Replaces the file from SetUp with a state that leads to itself. The graph no longer reaches
  // rest.json, but its unknown type must be reported all the same.
  write("ai/move.json", R"({"MoveState": {"transitions": [{"targetState": "ai/move.json", "conditions": [
      {"FuzzyCondition": {"parameterName": "InDangerZone"}}]}]}})");
  const auto found = problems();
  EXPECT_TRUE(anyContains(found, "ai/rest.json", "unknown asset type \"DozeState\""));
  EXPECT_TRUE(anyContains(found, "ai/move.json", "unknown condition type \"FuzzyCondition\""));
}

TEST(GameStateMachines, TheShippedGraphsCheckClean) {
  engine::registerEngineTypes();
  game::registerTypes();
  engine::AssetDatabase assets(RAGDUEL_ASSETS_DIR);
  // Adds a failure for each problem instead of stopping at the first, so one run lists them all.
  for (const auto& e : game::checkStateMachines(assets)) ADD_FAILURE() << e.message();
}

}  // namespace
