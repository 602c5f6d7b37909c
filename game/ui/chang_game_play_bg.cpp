#include "game/ui/chang_game_play_bg.h"

#include "engine/draw/sprite.h"
#include "engine/log/log.h"

namespace game {

void ChangGamePlayBG::onEnable() {
  world().singleton<ChangGamePlayBG>() = this;
  changeBg();
}

void ChangGamePlayBG::onDisable() {
  if (inst(world()) == this) world().singleton<ChangGamePlayBG>() = nullptr;
}

void ChangGamePlayBG::changeBg() {
  const int number = selBg(world());
  if (number < 0 || number >= static_cast<int>(bgImg.size())) {
    engine::log::error("ChangGamePlayBG on \"", gameObject().name(), "\": no background picture ", number);
    return;
  }
  if (auto* sprite = getComponent<engine::Sprite>()) sprite->picture = bgImg[number];
  auto show = [](engine::GameObject* object, bool active) {
    if (object) object->setActive(active);
  };
  for (size_t i = 0; i < 3; ++i) show(i < gameObject().childCount() ? gameObject().child(i) : nullptr, false);
  show(fliesPart.get(), false);
  auto child = [this](size_t i) { return i < gameObject().childCount() ? gameObject().child(i) : nullptr; };
  if (number == 0) {
    show(child(0), true);
    show(child(1), true);
  } else if (number == 1) {
    show(child(2), true);
    show(fliesPart.get(), true);
  }
}

}  // namespace game
