#include "game/items/option_names_check.h"

#include <string>

#include "engine/assets/object_assets.h"
#include "engine/ui/button.h"
#include "game/items/change_items.h"

namespace game {

namespace {

bool numberedOption(const std::string& operation) {
  return operation == "eyesChange" || operation == "helmetChange" || operation == "weaponsChange";
}

void checkTree(const engine::GameObject& object, const std::string& place, const std::string& file,
               std::vector<engine::AssetError>& errors) {
  if (const auto* button = object.getComponent<engine::Button>()) {
    for (size_t i = 0; i < button->onClick.size(); ++i) {
      const engine::UiCall& call = button->onClick[i];
      if (!numberedOption(call.operation)) continue;
      const auto* name = std::get_if<std::string>(&call.argument.value);
      if (!name || name->empty() || ChangeItems::optionNumber(*name) != 0) continue;
      errors.push_back({file, place + "/Button/onClick[" + std::to_string(i) + "]",
                        "option \"" + *name + "\" of " + call.operation + " does not end in its number 1-9"});
    }
  }
  for (size_t i = 0; i < object.childCount(); ++i) {
    const engine::GameObject& child = *object.child(i);
    checkTree(child, place + "/" + child.name(), file, errors);
  }
}

}  // namespace

std::vector<engine::AssetError> checkOptionNames(engine::AssetDatabase& assets) {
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
