#pragma once
// Base of everything a reference can point at (objects and components), and the
// weak reference that reads as "not alive" once its target is destroyed.

#include <memory>
#include <string_view>
#include <typeinfo>

namespace engine {

class Object;

struct ObjectHandle {
  Object* object;
};

class Object {
public:
  Object() : handle_(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}
  virtual ~Object() { handle_->object = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

private:
  std::shared_ptr<ObjectHandle> handle_;
};

class GameObject;

// The first component of `object` for which `matches` holds, or null.
Object* firstComponentWhere(GameObject& object, bool (*matches)(const Object*));
// The registered name of a type, for messages.
std::string_view registeredTypeName(const std::type_info& type);

// How a reference of type T finds its target from the object it stores, and
// what an authored path binds it to. The generic form serves components;
// GameObject and Transform specialise it.
template <class T>
struct RefTraits {
  static T* fromObject(Object* o) { return dynamic_cast<T*>(o); }
  static Object* toObject(T* t) { return t; }
  static Object* bindTo(GameObject& target) {
    return firstComponentWhere(target, [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; });
  }
  static std::string_view wantedName() { return registeredTypeName(typeid(T)); }
};

// Untyped part of every reference, so loaders and copiers can handle any Ref.
class RefBase {
public:
  Object* object() const { return handle_ ? handle_->object : nullptr; }
  void setObject(Object* o) { handle_ = o ? o->handle() : nullptr; }
  explicit operator bool() const { return object() != nullptr; }

private:
  std::shared_ptr<ObjectHandle> handle_;
};

template <class T>
class Ref : public RefBase {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { setObject(target ? RefTraits<T>::toObject(target) : nullptr); }

  T* get() const {
    Object* o = object();
    return o ? RefTraits<T>::fromObject(o) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.object() == b.object(); }
};

}  // namespace engine
