#include "game/control/ai/state_machine_check.h"

#include <functional>

#include "engine/assets/object_assets.h"
#include "game/control/ai/state_machine.h"

namespace game {

namespace {

void checkTree(const engine::GameObject& object, const std::string& place, const std::string& file,
               std::vector<engine::AssetError>& errors) {
  for (size_t i = 0; i < object.componentCount(); ++i) {
    if (auto* fsm = dynamic_cast<const FSM*>(&object.component(i))) {
      for (std::string& reason : fsm->Problems()) errors.push_back({file, place + "/FSM", std::move(reason)});
    }
  }
  for (size_t i = 0; i < object.childCount(); ++i) {
    const engine::GameObject& child = *object.child(i);
    checkTree(child, place + "/" + child.name(), file, errors);
  }
}

}  // namespace

std::vector<engine::AssetError> checkStateMachines(engine::AssetDatabase& assets) {
  std::vector<engine::AssetError> errors;
  for (const std::string& path : assets.paths()) {
    if (!path.ends_with(".json")) continue;
    engine::Asset* asset = nullptr;
    try {
      asset = &assets.loadAny(path);
    } catch (const engine::AssetLoadError&) {
      continue;  // its own problems are reported by the file's read
    }
    if (auto* templ = dynamic_cast<engine::Template*>(asset)) {
      checkTree(templ->root(), templ->root().name(), path, errors);
    } else if (auto* scene = dynamic_cast<engine::SceneAsset*>(asset)) {
      for (const auto& root : scene->roots()) checkTree(*root, root->name(), path, errors);
    }
  }
  return errors;
}

}  // namespace game
