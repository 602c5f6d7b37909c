#pragma once
// A call by name that interface content binds to an event (a button's click,
// a toggle's change): an object, one of its operations, and an optional
// argument, sent as `world.sendMessage` sends it.

#include <span>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace engine {

// An authored argument: nothing, a whole number, a number, text or true/false.
struct UiCallArgument {
  CallArg value;
};

template <>
struct FieldTraits<UiCallArgument> {
  static void read(UiCallArgument& f, const Json& v, ReadContext& ctx);
};

struct UiCall {
  Ref<GameObject> target;
  std::string operation;
  UiCallArgument argument;

  void fields(FieldVisitor& v) { v("target", target)("operation", operation)("argument", argument); }
};

// Sends each call with its own argument; a target that is gone is reported
// and skipped. `context` names the event in that report.
void sendCalls(World& world, std::span<const UiCall> calls, std::string_view context);
// The same, each with `argument` in place of its own (a toggle's new value).
void sendCalls(World& world, std::span<const UiCall> calls, std::string_view context, const CallArg& argument);

}  // namespace engine
