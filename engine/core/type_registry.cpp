/*
 * Keeps component types, data asset types and file loaders under their names, so that they can be
 * looked up and used by name. Adding a component type fills two maps: the name map owns the entry
 * and the type map points into it. Lookups hand out pointers into the maps, or null for an unknown
 * key. Callers share the one registry that typeRegistry() returns.
 */
#include "engine/core/type_registry.h"

#include "engine/core/component.h"

namespace engine {

const char* argKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "a whole number";
    case ArgKind::Float: return "a number";
    case ArgKind::String: return "text";
    case ArgKind::Bool: return "true or false";
    case ArgKind::Object: return "an object";
  }
  return "?";
}

const Operation* ComponentType::operation(std::string_view opName) const {
  auto it = operations.find(opName);
  return it == operations.end() ? nullptr : &it->second;
}

ComponentType& TypeRegistry::addComponentType(const std::string& name, std::type_index type,
                                              std::function<std::unique_ptr<Component>()> create) {
  auto it = components_.find(name);
  // The same name with the same type gives back the first entry, its create function and
  // operations untouched; with another type it throws.
  if (it != components_.end()) {
    if (it->second.type != type) throw std::logic_error("component type name \"" + name + "\" is taken");
    return it->second;
  }
  ComponentType& entry = components_[name];
  entry.name = name;
  entry.type = type;
  entry.create = std::move(create);
  // Pointers into a std::map stay valid as more types are added. A type added under a second name
  // is found here under the newer one.
  componentsByType_[type] = &entry;
  return entry;
}

void TypeRegistry::addDataAssetType(const std::string& name, std::type_index type,
                                    std::function<std::unique_ptr<Asset>()> create) {
  auto it = dataAssets_.find(name);
  if (it != dataAssets_.end()) {
    if (it->second.type != type) throw std::logic_error("data asset type name \"" + name + "\" is taken");
    return;
  }
  dataAssets_[name] = {name, type, std::move(create)};
}

const ComponentType* TypeRegistry::componentType(std::string_view name) const {
  auto it = components_.find(name);
  return it == components_.end() ? nullptr : &it->second;
}

const ComponentType* TypeRegistry::componentType(std::type_index type) const {
  auto it = componentsByType_.find(type);
  return it == componentsByType_.end() ? nullptr : it->second;
}

const FileLoader* TypeRegistry::fileKind(std::string_view extension) const {
  auto it = fileKinds_.find(extension);
  return it == fileKinds_.end() ? nullptr : &it->second;
}

const DataAssetType* TypeRegistry::dataAssetType(std::string_view name) const {
  auto it = dataAssets_.find(name);
  return it == dataAssets_.end() ? nullptr : &it->second;
}

std::string_view TypeRegistry::nameOf(std::type_index type) const {
  // Components are asked first, then data assets; a type in neither gets the name the language
  // runtime has for it.
  if (const ComponentType* c = componentType(type)) return c->name;
  for (const auto& [name, entry] : dataAssets_) {
    if (entry.type == type) return name;
  }
  return type.name();
}

TypeRegistry& typeRegistry() {
  static TypeRegistry registry;
  return registry;
}

std::string_view registeredTypeName(const std::type_info& type) { return typeRegistry().nameOf(type); }

}  // namespace engine
