#include "game/ui/chang_game_play_bg.h"

#include "engine/draw/sprite.h"
#include "engine/log/log.h"

namespace game {

void ChangGamePlayBG::onEnable() {
  world().singleton<ChangGamePlayBG>() = this;
  SessionChoices::of(world()).OnBackgroundChosen.subscribe(this, [this] {
    if (inst(world()) == this) changeBg();
  });
  changeBg();
}

void ChangGamePlayBG::onDisable() {
  SessionChoices::of(world()).OnBackgroundChosen.unsubscribe(this);
  if (inst(world()) == this) world().singleton<ChangGamePlayBG>() = nullptr;
}

void ChangGamePlayBG::changeBg() {
  const int number = selBg(world());
  // A bad number leaves the earlier picture and decorations standing.
  if (number < 0 || number >= static_cast<int>(bgImg.size())) {
    engine::log::error("ChangGamePlayBG on \"", gameObject().name(), "\": no background picture ", number);
    return;
  }
  if (auto* sprite = getComponent<engine::Sprite>()) sprite->picture = bgImg[number];
  // Decoration groups 0 and 1 belong to background 0, group 2 and the flies to background 1.
  for (size_t i = 0; i < 3 && i < gameObject().childCount(); ++i) {
    gameObject().child(i)->setActive(number == 0 ? i < 2 : number == 1 && i == 2);
  }
  if (fliesPart) fliesPart->setActive(number == 1);
}

}  // namespace game
