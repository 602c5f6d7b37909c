#pragma once
// Component and data-asset types by name, so authored content can create them,
// and the operations each component offers to calls by name (button clicks,
// clip events, delayed calls, messages to an object).

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <variant>

#include "engine/core/object.h"

namespace engine {

class Asset;
class Component;
class ReadContext;
class GameObject;

using CallArg = std::variant<std::monostate, int, float, std::string, bool, Ref<GameObject>>;
enum class ArgKind { None, Int, Float, String, Bool, Object };

const char* argKindName(ArgKind kind);

struct Operation {
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const CallArg&)> invoke;  // throws std::invalid_argument on a wrong argument
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::map<std::string, Operation, std::less<>> operations;

  const Operation* operation(std::string_view opName) const;
};

struct DataAssetType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Asset>()> create;
};

namespace detail {

template <class A>
struct ArgOf;
template <> struct ArgOf<int> { static constexpr ArgKind kind = ArgKind::Int; };
template <> struct ArgOf<float> { static constexpr ArgKind kind = ArgKind::Float; };
template <> struct ArgOf<std::string> { static constexpr ArgKind kind = ArgKind::String; };
template <> struct ArgOf<bool> { static constexpr ArgKind kind = ArgKind::Bool; };
template <> struct ArgOf<GameObject*> { static constexpr ArgKind kind = ArgKind::Object; };

// Converts an authored argument to what the operation takes; whole numbers
// serve float parameters too.
template <class A>
A convertArg(const CallArg& arg, const std::string& opName) {
  if constexpr (std::is_same_v<A, float>) {
    if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
  }
  if constexpr (std::is_same_v<A, GameObject*>) {
    if (auto* r = std::get_if<Ref<GameObject>>(&arg)) return r->get();
  } else {
    if (auto* v = std::get_if<A>(&arg)) return *v;
  }
  throw std::invalid_argument("operation \"" + opName + "\" takes " + argKindName(ArgOf<A>::kind));
}

}  // namespace detail

template <class T>
class ComponentRegistration {
public:
  explicit ComponentRegistration(ComponentType& type) : type_(type) {}

  ComponentRegistration& op(const std::string& name, void (T::*method)()) {
    type_.operations[name] = {ArgKind::None, [method](Component& c, const CallArg&) {
                                (static_cast<T&>(c).*method)();
                              }};
    return *this;
  }

  template <class P>
  ComponentRegistration& op(const std::string& name, void (T::*method)(P)) {
    using A = std::remove_cvref_t<P>;
    type_.operations[name] = {detail::ArgOf<A>::kind, [method, name](Component& c, const CallArg& arg) {
                                (static_cast<T&>(c).*method)(detail::convertArg<A>(arg, name));
                              }};
    return *this;
  }

private:
  ComponentType& type_;
};

// Makes an asset from the bytes of a file that is not authored JSON (pictures,
// sounds); problems go to the context.
using FileLoader = std::function<std::unique_ptr<Asset>(const std::string& bytes, ReadContext& ctx)>;

class TypeRegistry {
public:
  // Registering the same type again under the same name is harmless.
  template <class T>
  ComponentRegistration<T> component(const std::string& name) {
    ComponentType& type = addComponentType(name, typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    return ComponentRegistration<T>(type);
  }

  template <class T>
  void dataAsset(const std::string& name) {
    addDataAssetType(name, typeid(T), [] { return std::unique_ptr<Asset>(new T()); });
  }

  // Files ending in `extension` (".svg") are read by `loader`.
  void fileKind(const std::string& extension, FileLoader loader) { fileKinds_[extension] = std::move(loader); }
  const FileLoader* fileKind(std::string_view extension) const;

  const ComponentType* componentType(std::string_view name) const;
  const ComponentType* componentType(std::type_index type) const;
  const DataAssetType* dataAssetType(std::string_view name) const;
  std::string_view nameOf(std::type_index type) const;

private:
  ComponentType& addComponentType(const std::string& name, std::type_index type,
                                  std::function<std::unique_ptr<Component>()> create);
  void addDataAssetType(const std::string& name, std::type_index type, std::function<std::unique_ptr<Asset>()> create);

  std::map<std::string, ComponentType, std::less<>> components_;
  std::map<std::type_index, ComponentType*> componentsByType_;
  std::map<std::string, DataAssetType, std::less<>> dataAssets_;
  std::map<std::string, FileLoader, std::less<>> fileKinds_;
};

// The registry every world and asset database of the process uses.
TypeRegistry& typeRegistry();

}  // namespace engine
