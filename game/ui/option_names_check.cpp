#include "game/ui/option_names_check.h"

#include <string>

#include "engine/assets/authored_objects.h"
#include "engine/ui/button.h"
#include "game/ui/change_items.h"

namespace game {

namespace {

bool numberedOption(const std::string& operation) {
  return operation == "eyesChange" || operation == "helmetChange" || operation == "weaponsChange";
}

void checkButton(const engine::GameObject& object, const std::string& place, const std::string& file,
                 std::vector<engine::AssetError>& errors) {
  const auto* button = object.getComponent<engine::Button>();
  if (!button) return;
  for (size_t i = 0; i < button->onClick.size(); ++i) {
    const engine::UiCall& call = button->onClick[i];
    if (!numberedOption(call.operation)) continue;
    const auto* name = std::get_if<std::string>(&call.argument.value);
    if (!name || name->empty() || ChangeItems::optionNumber(*name) != 0) continue;
    errors.push_back({file, place + "/Button/onClick[" + std::to_string(i) + "]",
                      "option \"" + *name + "\" of " + call.operation + " does not end in its number 1-9"});
  }
}

}  // namespace

std::vector<engine::AssetError> checkOptionNames(engine::AssetDatabase& assets) {
  std::vector<engine::AssetError> errors;
  engine::visitAuthoredObjects(assets, [&](const engine::GameObject& object, const std::string& place,
                                           const std::string& file) { checkButton(object, place, file, errors); });
  return errors;
}

}  // namespace game
