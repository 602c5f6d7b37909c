/*
 * Keeps a table of behaviour factories by type name and builds a behaviour from JSON: the single
 * key picks the factory, its value fills the new object's fields. A type must be registered before
 * content naming it is read.
 */
#include "engine/anim/state_behaviour.h"

#include <map>

namespace engine {

namespace {

// The local static is built on first use, so registrations run during static initialisation find a
// live map.
std::map<std::string, StateBehaviourFactory, std::less<>>& factories() {
  static std::map<std::string, StateBehaviourFactory, std::less<>> registered;
  return registered;
}

}  // namespace

void registerStateBehaviour(const std::string& name, StateBehaviourFactory factory) { factories()[name] = factory; }

void FieldTraits<std::shared_ptr<StateBehaviour>>::read(std::shared_ptr<StateBehaviour>& f, const Json& v,
                                                        ReadContext& ctx) {
  if (!v.is_object() || v.size() != 1) return ctx.error("a state behaviour is written { \"TypeName\": { fields } }");
  const std::string& type = v.begin().key();
  auto it = factories().find(type);
  if (it == factories().end()) return ctx.error("unknown state behaviour \"" + type + "\"");
  f = it->second();
  ReadContext::Scope scope(ctx, type);
  readRecord(v.begin().value(), ctx, [&](FieldVisitor& visitor) { f->fields(visitor); });
}

}  // namespace engine
