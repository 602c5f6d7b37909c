#include "game/ui/level_page.h"

#include <string>

#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/campaign_order.h"
#include "game/core/game_manager.h"
#include "game/ui/chang_game_play_bg.h"
#include "game/ui/level_button.h"
#include "game/ui/level_selection_button.h"
#include "game/ui/lock_btn_levels.h"
#include "game/ui/play_button.h"

namespace game {

namespace {

engine::UiCall callOf(engine::GameObject& target, const char* operation, engine::CallArg argument = {}) {
  engine::UiCall call;
  call.target = &target;
  call.operation = operation;
  call.argument.value = std::move(argument);
  return call;
}

}  // namespace

void LevelPage::awake() {
  auto* modeButton = getComponent<LevelSelectionButton>();
  // Without any one of these no button is made, and the play button's mode is left untouched.
  if (!modeButton || !buttonTemplate || !buttons || !playButton) {
    engine::log::error("LevelPage on \"", gameObject().name(), "\": no buttons without ",
                       !modeButton     ? "a LevelSelectionButton beside it"
                       : !buttonTemplate ? "buttonTemplate"
                       : !buttons        ? "buttons"
                                         : "playButton");
    return;
  }
  playButton->gameMode = modeButton->gameMode;
  GameManager* manager = GameManager::Instance(world());
  GameSettings* settings = manager ? manager->settings.get() : nullptr;
  if (!settings) engine::log::error("LevelPage on \"", gameObject().name(), "\": no game manager; its buttons have no levels");
  // Null when there are no settings: the buttons are still made, numbered and bound, but get no
  // level.
  const auto* levels = settings ? &settings->GetLevels(modeButton->gameMode) : nullptr;

  // Made inactive, so each button is enabled once, already knowing its level.
  const bool wasActive = buttons->activeSelf();
  buttons->setActive(false);
  const std::string key = lockKey(modeButton->gameMode);
  // With first 10 and count 5 this makes indexes 10 to 14, labelled 11 to 15.
  for (int i = 0; i < count; ++i) makeButton(first + i, levels, key);
  // Restores the earlier state, so a container that was hidden stays hidden.
  buttons->setActive(wasActive);
}

void LevelPage::makeButton(int index, const std::vector<engine::AssetRef<Level>>* levels, const std::string& key) {
  engine::GameObject& copy = world().instantiate(buttonTemplate->root(), buttons.get());
  copy.setName(buttonTemplate->root().name() + std::to_string(index + 1));
  auto* lock = copy.getComponent<LockBtnLevels>();
  auto* button = copy.getComponent<engine::Button>();
  if (!lock || !button) {
    engine::log::error(buttonTemplate->path(), " has no ", !lock ? "LockBtnLevels" : "Button");
    return;
  }
  lock->key = key;
  // Lock and level use the index counted from 0; only the object's name and the label count from
  // 1.
  lock->Levelnumber = index;
  if (auto* label = copy.getComponentInChildren<engine::Text>(true)) label->text = std::to_string(index + 1);
  if (auto* stars = copy.getComponent<LevelButton>(); stars && levels) {
    // A page reaching past the end of its list still gets the button, only without a level.
    if (index >= 0 && index < static_cast<int>(levels->size())) {
      stars->Level = (*levels)[static_cast<size_t>(index)];
    } else {
      engine::log::error("LevelPage on \"", gameObject().name(), "\": no level ", index, " in the ", key, " list");
    }
  }
  // The order matters: the pick and the background have to be in place before the play button's
  // OnClick runs.
  button->onClick.push_back(callOf(gameObject(), "popbtn", index));
  button->onClick.push_back(callOf(gameObject(), "ShowChapterBackground"));
  button->onClick.push_back(callOf(playButton->gameObject(), "OnClick"));
}

void LevelPage::ShowChapterBackground() { ChangGamePlayBG::selBg(world()) = chapter; }

}  // namespace game
