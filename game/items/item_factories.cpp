/*
 * Indexes each built template by the name of its root object when the factory awakes, then copies
 * one into the world per request. CreateObject finds nothing until awake has run. The helmet and
 * weapon factories pass the copy through typed, which yields the wanted component or removes the
 * copy.
 */
#include "game/items/item_factories.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/fighter/helmet.h"
#include "game/fighter/weapon.h"

namespace game {

void TemplateFactory::awake() {
  for (const auto& t : templates) {
    if (!t || !t->isBuilt()) continue;
    const std::string& name = t->root().name();
    // emplace leaves an existing key alone, so the earlier of two equal names wins.
    if (!dictionary.emplace(name, t.get()).second) {
      engine::log::error(gameObject().name(), ": two templates are named \"", name, "\"; the first is kept");
    }
  }
}

engine::GameObject* TemplateFactory::CreateObject(const std::string& id) {
  auto it = dictionary.find(id);
  if (it == dictionary.end()) {
    // insert succeeds just the first time, so a repeated unknown id warns once per factory.
    if (reported_.insert(id).second) {
      engine::log::warn(gameObject().name(), ": no template is named \"", id, "\"; the fighter goes without it");
    }
    return nullptr;
  }
  const engine::GameObject& root = it->second->root();
  return &world().instantiate(root, root.transform().localPosition(), root.transform().localRotation());
}

namespace {

// A template of the wrong kind is as good as none.
template <class T>
T* typed(engine::GameObject* made, const std::string& id) {
  if (!made) return nullptr;
  if (T* t = made->getComponent<T>()) return t;
  engine::log::error("template \"", id, "\" has no ", engine::registeredTypeName(typeid(T)), "; it is not used");
  // The copy is already in the world, so returning null alone would leave it there.
  made->world()->destroy(*made);
  return nullptr;
}

}  // namespace

Helmet* HeadwearFactory::Create(const std::string& id) { return typed<Helmet>(CreateObject(id), id); }
Weapon* WeaponFactory::Create(const std::string& id) { return typed<Weapon>(CreateObject(id), id); }

}  // namespace game
