/*
 * Keeps an on/off value, its stored preference and its picture in step. On awake the click is
 * bound and the stored value, if there is one, replaces the default; each click flips the value,
 * stores it as 1 or 0 and redraws.
 */
#include "game/ui/fight_options_button.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/platform/app_storage.h"

namespace game {

void FightOptionsButton::awake() {
  button = getComponent<engine::Button>();
  buttonImage = getComponent<engine::UiImage>();
  if (button) {
    // Bound here in code, so the same call added in the authored screen would flip the value twice
    // per click.
    button->onClick.push_back({&gameObject(), "OnClick", {}});
  } else {
    engine::log::error("FightOptionsButton on \"", gameObject().name(), "\": no Button on its object to click");
  }
  if (preferenceKey.empty()) {
    engine::log::error("FightOptionsButton on \"", gameObject().name(), "\": no preferenceKey set");
  }
  // Stands when there is no storage or no such key, and is not written back until a click stores a
  // value.
  value = defaultValue;
  if (engine::AppStorage* storage = engine::AppStorage::find(world()); storage && storage->preferences().hasKey(preferenceKey)) {
    value = storage->preferences().getInt(preferenceKey) != 0;
  }
  UpdateSprite();
}

void FightOptionsButton::OnClick() {
  value = !value;
  if (engine::AppStorage* storage = engine::AppStorage::find(world())) {
    storage->preferences().setInt(preferenceKey, value ? 1 : 0);
  } else {
    engine::log::error("FightOptionsButton on \"", gameObject().name(), "\": no stored preferences; \"", preferenceKey,
                       "\" is not kept");
  }
  UpdateSprite();
}

void FightOptionsButton::UpdateSprite() {
  if (buttonImage) buttonImage->picture = value ? selected : unselected;
}

}  // namespace game
