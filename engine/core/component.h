#pragma once
// A component: behaviour attached to an object, told of its lifecycle by the
// world. Every callback is optional; the world stops calling a per-frame or
// per-step callback that a component does not override.

#include <cstdint>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"

namespace engine {

class Collider;  // the physics layer's collider, passed to trigger entry
class GameObject;
class Transform;
class World;

using RoutineId = std::uint64_t;

class Component : public Object {
public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  inline Transform& transform() const;  // defined in game_object.h
  World& world() const;
  const ComponentType& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and told so.
  bool isActiveAndEnabled() const { return live_; }

  // Authored fields, by the names the content uses.
  virtual void fields(FieldVisitor&) {}

  template <class T>
  T* getComponent() const;

  // Routines run until they end, are stopped, or the object is deactivated or destroyed.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // Calls a registered operation of this component after `seconds` of scaled
  // time, even while the object is inactive.
  void invoke(std::string_view operation, double seconds);
  void cancelInvoke(std::string_view operation);
  void cancelAllInvokes();
  bool isInvoking(std::string_view operation) const;

protected:
  Component() = default;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() { skip_ |= SkipUpdate; }
  virtual void lateUpdate() { skip_ |= SkipLateUpdate; }
  virtual void fixedUpdate() { skip_ |= SkipFixedUpdate; }
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationQuit() {}

private:
  friend class World;
  friend class GameObject;
  friend class TypeRegistry;

  enum : std::uint8_t { SkipUpdate = 1, SkipLateUpdate = 2, SkipFixedUpdate = 4 };

  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool live_ = false;  // onEnable called, onDisable not yet
  bool destroyed_ = false;
  std::uint8_t skip_ = 0;
  std::uint64_t order_ = 0;   // its place in the world's creation order
  std::uint8_t listed_ = 0;   // the world's callback lists it is in (Skip* bits)
};

}  // namespace engine
