/*
 * Loads each JSON asset in turn and walks its object trees depth first, a parent before its
 * children. The visitor gets each object with a place made by joining names with "/", starting at
 * the top object. What loads stays cached in the database.
 */
#include "engine/assets/authored_objects.h"

#include "engine/assets/object_assets.h"

namespace engine {

namespace {

void visitTree(const GameObject& object, const std::string& place, const std::string& file,
               const AuthoredObjectVisit& visit) {
  visit(object, place, file);
  for (size_t i = 0; i < object.childCount(); ++i) {
    const GameObject& child = *object.child(i);
    visitTree(child, place + "/" + child.name(), file, visit);
  }
}

}  // namespace

void visitAuthoredObjects(AssetDatabase& assets, const AuthoredObjectVisit& visit) {
  for (const std::string& path : assets.paths()) {
    if (!path.ends_with(".json")) continue;
    Asset* asset = nullptr;
    try {
      asset = &assets.loadAny(path);
    } catch (const AssetLoadError&) {
      continue;
    }
    // Data assets match neither cast, so they give no visits.
    if (auto* templ = dynamic_cast<Template*>(asset)) {
      visitTree(templ->root(), templ->root().name(), path, visit);
    } else if (auto* scene = dynamic_cast<SceneAsset*>(asset)) {
      for (const auto& root : scene->roots()) visitTree(*root, root->name(), path, visit);
    }
  }
}

}  // namespace engine
