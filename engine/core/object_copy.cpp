/*
 * Deep-copies object trees in two passes that share one table from originals to copies. The first
 * pass builds every tree and fills the table; the second walks the copies and remaps their
 * reference fields. Remapping has to wait, since a field may refer to an object or component that
 * is copied later or sits in another tree.
 */
#include "engine/core/object_copy.h"

#include <stdexcept>

namespace engine {
namespace {

std::unique_ptr<GameObject> copyTree(const GameObject& original, RemapTable& table) {
  auto copy = std::make_unique<GameObject>(original.name());
  copy->setTag(original.tag());
  copy->setActive(original.activeSelf());
  const Transform& from = original.transform();
  copy->transform().setLocalPosition(from.localPosition());
  copy->transform().setLocalRotation(from.localRotation());
  copy->transform().setLocalScale(from.localScale());
  table[&original] = copy.get();

  for (size_t i = 0; i < original.componentCount(); ++i) {
    Component& source = original.component(i);
    Component& target = copy->addComponent(source.type());
    target.setEnabled(source.enabled());
    copyFields(target, source);
    table[&source] = &target;
  }
  // The recursive copy is still detached when it returns, as addChild demands.
  for (size_t i = 0; i < original.childCount(); ++i) copy->addChild(copyTree(*original.child(i), table));
  return copy;
}

void remapTree(GameObject& object, const RemapTable& table) {
  for (size_t i = 0; i < object.componentCount(); ++i) {
    Component& c = object.component(i);
    remapRecord(table, [&](FieldVisitor& v) { c.fields(v); });
  }
  for (size_t i = 0; i < object.childCount(); ++i) remapTree(*object.child(i), table);
}

}  // namespace

// Pairs fields by position, so both components must list the same fields in the same order; the
// check compares only the counts.
void copyFields(Component& to, Component& from) {
  const auto targets = listFields([&](FieldVisitor& v) { to.fields(v); });
  const auto sources = listFields([&](FieldVisitor& v) { from.fields(v); });
  if (targets.size() != sources.size()) throw std::logic_error("copyFields between different types");
  for (size_t i = 0; i < targets.size(); ++i) targets[i].type->copy(targets[i].field, sources[i].field);
}

std::vector<std::unique_ptr<GameObject>> copyTrees(const std::vector<const GameObject*>& originals) {
  RemapTable table;
  std::vector<std::unique_ptr<GameObject>> copies;
  for (const GameObject* original : originals) copies.push_back(copyTree(*original, table));
  // Starts only once the table covers all the trees.
  for (auto& copy : copies) remapTree(*copy, table);
  return copies;
}

}  // namespace engine
