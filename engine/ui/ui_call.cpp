/*
 * Reads an authored argument into one of five kinds, and sends bound calls in list order as
 * messages to their target objects, with either each call's own argument or one given for them
 * all.
 */
#include "engine/ui/ui_call.h"

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

void FieldTraits<UiCallArgument>::read(UiCallArgument& f, const Json& v, ReadContext& ctx) {
  if (v.is_null()) {
    f.value = std::monostate{};
  } else if (v.is_boolean()) {
    f.value = v.get<bool>();
  } else if (v.is_number_integer()) {
    // Integers are tested before numbers in general, because is_number accepts them too: 3 stays
    // an int, while 3.5 becomes a float.
    int whole = 0;
    FieldTraits<int>::read(whole, v, ctx);
    f.value = whole;
  } else if (v.is_number()) {
    float number = 0;
    FieldTraits<float>::read(number, v, ctx);
    f.value = number;
  } else if (v.is_string()) {
    f.value = v.get<std::string>();
  } else {
    // An array or object lands here, and the field keeps the value it had.
    ctx.error("expected nothing, a number, text or true/false as the argument, found " + describeJson(v));
  }
}

namespace {

void send(World& world, const UiCall& call, std::string_view context, const CallArg& argument) {
  GameObject* target = call.target.get();
  // A target that still exists but has been asked to be destroyed counts as gone too.
  if (!target || target->isDestroyRequested()) {
    log::warn(context, ": the target of \"", call.operation, "\" is gone");
    return;
  }
  world.sendMessage(*target, call.operation, argument);
}

}  // namespace

void sendCalls(World& world, std::span<const UiCall> calls, std::string_view context) {
  for (const UiCall& call : calls) send(world, call, context, call.argument.value);
}

void sendCalls(World& world, std::span<const UiCall> calls, std::string_view context, const CallArg& argument) {
  for (const UiCall& call : calls) send(world, call, context, argument);
}

}  // namespace engine
