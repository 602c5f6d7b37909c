// Events: order of handlers and changes to the list while it is raised.

#include <gtest/gtest.h>

#include "engine/core/event.h"

namespace {

TEST(Event, RaisingWithNoSubscriberIsSafe) {
  engine::Event<> none;
  none.raise();
  engine::Event<int> withValue;
  withValue.raise(3);
  EXPECT_EQ(withValue.subscriberCount(), 0u);
}

// &a and &b only serve as keys here: no handler reads the ints, and unsubscribe(&a) drops what was
// subscribed under that address. So 7 reaches both handlers and 8 just b's, giving a7, b7, b8.
TEST(Event, HandlersRunInSubscriptionOrderWithTheValue) {
  engine::Event<int> event;
  std::vector<std::string> calls;
  int a = 0, b = 0;
  event.subscribe(&a, [&](int v) { calls.push_back("a" + std::to_string(v)); });
  event.subscribe(&b, [&](int v) { calls.push_back("b" + std::to_string(v)); });
  event.raise(7);
  event.unsubscribe(&a);
  event.raise(8);
  EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7", "b8"}));
}

struct ChangeCase {
  const char* name;
  // What the first handler does to the list during the first raise.
  std::function<void(engine::Event<>&, std::vector<std::string>&, int* owners)> change;
  std::vector<std::string> firstRaise;
  std::vector<std::string> secondRaise;
};

// GoogleTest finds this by overload and prints the case's name in failures rather than the raw
// bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class EventChangedDuringRaise : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(EventChangedDuringRaise, TakesEffectFromTheNextRaise) {
  engine::Event<> event;
  std::vector<std::string> calls;
  // Three addresses serve as owners: two for the handlers subscribed here, the third for a case
  // that adds one.
  int owners[3] = {};
  bool changed = false;
  event.subscribe(&owners[0], [&] {
    calls.push_back("first");
    // The change runs once, so that the second raise shows its effect instead of applying it
    // again.
    if (!changed) {
      changed = true;
      GetParam().change(event, calls, owners);
    }
  });
  event.subscribe(&owners[1], [&] { calls.push_back("second"); });
  event.raise();
  EXPECT_EQ(calls, GetParam().firstRaise);
  calls.clear();
  event.raise();
  EXPECT_EQ(calls, GetParam().secondRaise);
}

// In UnsubscribeTheNext the second handler is removed before its turn, yet the first raise still
// calls it; the next raise gives just "first".
const ChangeCase changeCases[] = {
    {"SubscribeAnother",
     [](auto& e, auto& calls, int* o) { e.subscribe(&o[2], [&calls] { calls.push_back("third"); }); },
     {"first", "second"},
     {"first", "second", "third"}},
    {"UnsubscribeTheNext", [](auto& e, auto&, int* o) { e.unsubscribe(&o[1]); }, {"first", "second"}, {"first"}},
    {"UnsubscribeItself", [](auto& e, auto&, int* o) { e.unsubscribe(&o[0]); }, {"first", "second"}, {"second"}},
    {"ClearAll", [](auto& e, auto&, int*) { e.clear(); }, {"first", "second"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, EventChangedDuringRaise, ::testing::ValuesIn(changeCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
