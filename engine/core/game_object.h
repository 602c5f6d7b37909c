#pragma once
// Scene objects: name, tag, active flag, a place in the hierarchy, a transform
// and an ordered list of components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class World;

class GameObject final : public Object {
public:
  explicit GameObject(std::string name = "Object");
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // Null for the prototypes that templates and scenes keep.
  World* world() const { return world_; }
  // This object or an ancestor waits for its destroy at the end of the frame;
  // look-ups no longer find it.
  bool isDestroyRequested() const { return destroyRequested_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // ---- hierarchy ----
  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) const;
  // A descendant by a '/'-separated path of names, e.g. "skeleton/torso".
  GameObject* find(std::string_view path) const;
  // Moves this object under `parent` (null: to the scene root). With
  // `keepWorldPlacement` its world position, rotation and scale stay as they were.
  void setParent(GameObject* parent, bool keepWorldPlacement = true);
  bool isDescendantOf(const GameObject& other) const;
  GameObject& root();
  // Takes a detached object (one not in any world) as the last child; used to
  // build trees before they enter a world.
  void addChild(std::unique_ptr<GameObject> child);

  // ---- components ----
  size_t componentCount() const { return components_.size(); }
  Component& component(size_t index) const { return *components_[index]; }

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
  }
  // Self first, then depth-first through the children.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) {
    if (destroyRequested_ || (!includeInactive && !activeInHierarchy())) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> found;
    collectInChildren(found, includeInactive);
    return found;
  }
  // Self first, then upwards.
  template <class T>
  T* getComponentInParent() {
    for (GameObject* o = this; o; o = o->parent_) {
      if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }

  // Adds a component made by code; on an active object it is created and
  // enabled at once.
  template <class T>
  T& addComponent() {
    return static_cast<T&>(attach(std::unique_ptr<Component>(new T()), typeid(T)));
  }
  Component& addComponent(const ComponentType& type);

private:
  friend class World;
  friend class Component;
  friend class Transform;

  Component& attach(std::unique_ptr<Component> component, std::type_index type);
  Component& attach(std::unique_ptr<Component> component, const ComponentType& type);
  std::unique_ptr<GameObject> detachChild(GameObject& child);

  template <class T>
  void collectInChildren(std::vector<T*>& found, bool includeInactive) {
    if (destroyRequested_ || (!includeInactive && !activeInHierarchy())) return;
    for (T* t : getComponents<T>()) found.push_back(t);
    for (const auto& child : children_) child->collectInChildren(found, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  bool persistent_ = false;
  World* world_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
};

inline Transform& Component::transform() const { return gameObject_->transform(); }

template <>
struct RefTraits<GameObject> {
  static GameObject* fromObject(Object* o) { return static_cast<GameObject*>(o); }
  static Object* toObject(GameObject* g) { return g; }
  static Object* bindTo(GameObject& target) { return &target; }
  static std::string_view wantedName() { return "object"; }
};

template <>
struct RefTraits<Transform> {
  static Transform* fromObject(Object* o) { return &static_cast<GameObject*>(o)->transform(); }
  static Object* toObject(Transform* t) { return &t->gameObject(); }
  static Object* bindTo(GameObject& target) { return &target; }
  static std::string_view wantedName() { return "object"; }
};

template <class T>
T* Component::getComponent() const {
  return gameObject_->getComponent<T>();
}

}  // namespace engine
