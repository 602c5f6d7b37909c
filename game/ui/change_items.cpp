#include "game/ui/change_items.h"

#include "engine/draw/sprite.h"
#include "engine/log/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"
#include "game/items/character_data.h"
#include "game/ui/store_panel.h"

namespace game {

void ChangeItems::fields(engine::FieldVisitor& v) {
  v("charactercolor", charactercolor)("player1eyes", player1eyes)("player2eyes", player2eyes)(
      "player1helmet", player1helmet)("player2helmet", player2helmet)("player1weapon", player1weapon)(
      "player2weapon", player2weapon)("helmetsprites", helmetsprites)("retStrings", retStrings)(
      "playerSide", playerSide)("box1Selimage", box1Selimage)("box2Selimage", box2Selimage)("btnsel", btnsel);
}

int ChangeItems::optionNumber(const std::string& name) {
  if (name.empty() || name.back() < '1' || name.back() > '9') return 0;
  return name.back() - '0';
}

bool ChangeItems::leftSide() const { return SessionChoices::of(world()).storeEditsLeft; }

void ChangeItems::colorChange(std::string color) {
  selections(world()).clrValue = color;
  engine::log::info("ChangeItems: side ", playerSide == Side::Left ? "Left" : "Right");
  btnsel = engine::UiEvents::of(world()).selected();
  const CharacterColors* palette = charactercolor.get();
  if (!palette) engine::log::error("ChangeItems on \"", gameObject().name(), "\": no charactercolor set");
  tintPreview(leftSide(), palette ? palette->GetColor(color) : engine::Color{0, 0, 0, 1});
  moveMarker(ColorMarker);
}

void ChangeItems::ShowLook(Side side, const CharacterData& look) {
  const bool left = side == Side::Left;
  if (const CharacterColors* palette = charactercolor.get()) tintPreview(left, palette->GetColor(look.color));
  showOption(look.eyes, left ? player1eyes : player2eyes, left ? "player1eyes" : "player2eyes");
  showOption(look.headwear, left ? player1helmet : player2helmet, left ? "player1helmet" : "player2helmet");
  showOption(look.weapon, left ? player1weapon : player2weapon, left ? "player1weapon" : "player2weapon");
}

void ChangeItems::eyesChange(std::string eyes) {
  selections(world()).eyesValue = eyes;
  showOption(eyes, leftSide() ? player1eyes : player2eyes, leftSide() ? "player1eyes" : "player2eyes");
  moveMarker(EyesMarker);
}

void ChangeItems::helmetChange(std::string helmet) {
  selections(world()).helmetValue = helmet;
  showOption(helmet, leftSide() ? player1helmet : player2helmet, leftSide() ? "player1helmet" : "player2helmet");
  moveMarker(HelmetMarker);
}

void ChangeItems::weaponsChange(std::string weapons) {
  selections(world()).weaponValue = weapons;
  showOption(weapons, leftSide() ? player1weapon : player2weapon, leftSide() ? "player1weapon" : "player2weapon");
  moveMarker(WeaponMarker);
}

void ChangeItems::SelectThrwoing(int num) { selections(world()).selectWeaponNo = num; }

void ChangeItems::showOption(const std::string& name, const engine::Ref<engine::GameObject>& holder,
                             const char* field) {
  btnsel = engine::UiEvents::of(world()).selected();
  if (!holder) {
    engine::log::error("ChangeItems on \"", gameObject().name(), "\": no ", field, " set to preview \"", name, "\" on");
    return;
  }
  for (size_t i = 0; i < holder->childCount(); ++i) holder->child(i)->setActive(false);
  if (name.empty()) return;  // none: every option hidden
  retStrings = optionNumber(name);
  if (retStrings == 0 || static_cast<size_t>(retStrings) > holder->childCount()) {
    engine::log::error("ChangeItems on \"", gameObject().name(), "\": option \"", name, "\" names no picture of ",
                       field, " (", holder->childCount(), " pictures, a name ends in its number 1-9)");
    return;
  }
  holder->child(static_cast<size_t>(retStrings - 1))->setActive(true);
}

void ChangeItems::moveMarker(Marker marker) {
  const auto& markers = leftSide() ? box1Selimage : box2Selimage;
  engine::GameObject* button = btnsel.get();
  engine::GameObject* mark = static_cast<size_t>(marker) < markers.size() ? markers[marker].get() : nullptr;
  if (!button || !mark) {
    if (!mark) {
      engine::log::error("ChangeItems on \"", gameObject().name(), "\": no marker ", static_cast<int>(marker), " in ",
                         leftSide() ? "box1Selimage" : "box2Selimage");
    }
    return;  // no button pressed (a call from code): the marker stays where it is
  }
  mark->setParent(button, false);
  mark->transform().setLocalPosition({0, 0, 0});
  if (auto* rect = mark->getComponent<engine::RectTransform>()) rect->anchoredPosition = {0, 0};
}

void ChangeItems::tintPreview(bool left, engine::Color color) {
  engine::Animator* figure = (left ? StorePanel::previews(world()).player1 : StorePanel::previews(world()).player2).get();
  if (!figure) {
    engine::log::error("ChangeItems on \"", gameObject().name(), "\": no preview figure for the ",
                       left ? "left" : "right", " side to colour");
    return;
  }
  // The body only: the option pictures in the side's holders keep their own colours.
  const engine::GameObject* holders[] = {(left ? player1eyes : player2eyes).get(),
                                         (left ? player1helmet : player2helmet).get(),
                                         (left ? player1weapon : player2weapon).get()};
  for (engine::Sprite* sprite : figure->gameObject().getComponentsInChildren<engine::Sprite>(true)) {
    bool option = false;
    for (const engine::GameObject* holder : holders) {
      option |= holder && sprite->gameObject().isDescendantOf(*holder);
    }
    if (option) continue;
    const engine::Color shade = shadeOf(*sprite);
    sprite->color = {color.r * shade.r, color.g * shade.g, color.b * shade.b, color.a * shade.a};
  }
}

engine::Color ChangeItems::shadeOf(engine::Sprite& sprite) {
  for (const auto& [known, shade] : shades_) {
    if (known.get() == &sprite) return shade;
  }
  shades_.emplace_back(&sprite, sprite.color);
  return sprite.color;
}

}  // namespace game
