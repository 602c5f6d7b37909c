#pragma once
// Behaviours authored on animation states, told when their state is entered
// and left. Each animator plays its own copies, so a behaviour may keep what
// it learns on entry for its exit.

#include <memory>
#include <string>

#include "engine/core/fields.h"

namespace engine {

class Animator;

class StateBehaviour {
public:
  virtual ~StateBehaviour() = default;
  virtual void fields(FieldVisitor&) {}
  virtual void onStateEnter(Animator&) {}
  virtual void onStateExit(Animator&) {}
  virtual std::shared_ptr<StateBehaviour> clone() const = 0;
};

// Base of concrete behaviours: copies itself with its field values.
template <class T>
class StateBehaviourOf : public StateBehaviour {
public:
  std::shared_ptr<StateBehaviour> clone() const override {
    return std::make_shared<T>(static_cast<const T&>(*this));
  }
};

// The behaviour types content may name, as { "TypeName": { fields } }.
using StateBehaviourFactory = std::shared_ptr<StateBehaviour> (*)();
void registerStateBehaviour(const std::string& name, StateBehaviourFactory factory);
template <class T>
void registerStateBehaviour(const std::string& name) {
  registerStateBehaviour(name, [] { return std::shared_ptr<StateBehaviour>(std::make_shared<T>()); });
}

template <>
struct FieldTraits<std::shared_ptr<StateBehaviour>> {
  static void read(std::shared_ptr<StateBehaviour>& f, const Json& v, ReadContext& ctx);
};

}  // namespace engine
