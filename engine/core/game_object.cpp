#include "engine/core/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

// The clears are explicit because members die in reverse declaration order, which would destroy
// transform_ and components_ before children_.
GameObject::~GameObject() {
  // Children first, then components, so references die from the leaves up.
  children_.clear();
  components_.clear();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag changes, so the world can compare old and new state; under an inactive
  // ancestor both are false.
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  if (world_) world_->activeStateChanged(*this, wasActive);
}

GameObject* GameObject::child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

// Follows one name per pass: "skeleton/torso" first picks the child "skeleton", then searches its
// children for "torso". Only the first live match among siblings is followed, with no
// backtracking. An empty path leaves current at this and gives null.
GameObject* GameObject::find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& c : current->children_) {
      if (c->name_ == name && !c->destroyRequested_) {
        next = c.get();
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<GameObject*>(current);
}

bool GameObject::isDescendantOf(const GameObject& other) const {
  for (const GameObject* o = parent_; o; o = o->parent_) {
    if (o == &other) return true;
  }
  return false;
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

void GameObject::addChild(std::unique_ptr<GameObject> child) {
  if (child->world_ || child->parent_) throw std::logic_error("addChild takes a detached object");
  child->parent_ = this;
  child->transform_.parentChanged();
  children_.push_back(std::move(child));
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPlacement) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->isDescendantOf(*this))) {
    throw std::logic_error("cannot move \"" + name_ + "\" under its own descendant");
  }
  if (!world_) throw std::logic_error("setParent is for objects in a world");
  const Vec3 position = transform_.position();
  const float rotation = transform_.rotation();
  const Vec2 scale = transform_.lossyScale();
  const bool wasActive = activeInHierarchy();

  std::unique_ptr<GameObject> self = parent_ ? parent_->detachChild(*this) : world_->takeRoot(*this);
  if (parent) {
    self->parent_ = parent;
    parent->children_.push_back(std::move(self));
  } else {
    world_->roots_.push_back(std::move(self));
  }
  transform_.parentChanged();
  world_->structureChanged();

  if (keepWorldPlacement) transform_.setWorldPlacement(position, rotation, scale);
  world_->activeStateChanged(*this, wasActive);
}

Component& GameObject::addComponent(const ComponentType& type) { return attach(type.create(), type); }

Component& GameObject::attach(std::unique_ptr<Component> component, std::type_index type) {
  const ComponentType* registered = typeRegistry().componentType(type);
  if (!registered) throw std::logic_error(std::string("component type ") + type.name() + " is not registered");
  return attach(std::move(component), *registered);
}

Component& GameObject::attach(std::unique_ptr<Component> component, const ComponentType& type) {
  Component& c = *component;
  // Type and owner are set before the world hears of the component, so it can already reach its
  // object.
  c.type_ = &type;
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  if (world_) world_->componentAdded(c);
  return c;
}

Object* firstComponentWhere(GameObject& object, bool (*matches)(const Object*)) {
  for (size_t i = 0; i < object.componentCount(); ++i) {
    if (matches(&object.component(i))) return &object.component(i);
  }
  return nullptr;
}

}  // namespace engine
