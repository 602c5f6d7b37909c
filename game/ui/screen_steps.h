#pragma once
// The steps the screens are made of: block touches, show and hide, hide once
// the slides are over, and the four slides of one second. A reference the
// screen lacks is reported by its field name and the step is skipped.

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/menu_state.h"

namespace game {

class ScreenSteps {
public:
  static constexpr float SlideDuration = 1;
  static constexpr float HideDelay = 1;  // a panel goes once its parts slid away

  explicit ScreenSteps(const MenuState& state) : state_(state) {}

  // Through the menu controller on the state's own object.
  void block(float seconds) const;
  void show(const engine::Ref<engine::RectTransform>& rect, const char* field) const;
  void hide(const engine::Ref<engine::RectTransform>& rect, const char* field) const;
  void hideLater(const engine::Ref<engine::RectTransform>& rect, const char* field) const;
  void enterUp(const engine::Ref<engine::RectTransform>& rect, engine::Vec2 to, const char* field) const;
  void enterDown(const engine::Ref<engine::RectTransform>& rect, engine::Vec2 to, const char* field) const;
  void exitUp(const engine::Ref<engine::RectTransform>& rect, const char* field) const;
  void exitDown(const engine::Ref<engine::RectTransform>& rect, const char* field) const;
  // The screen's first-visit flag, stored once its panel is shown in the scene;
  // true when this visit stored it.
  bool markFirstVisit(const engine::Ref<engine::RectTransform>& panel, const char* key) const;

private:
  engine::RectTransform* require(const engine::Ref<engine::RectTransform>& rect, const char* field) const;

  const MenuState& state_;
};

}  // namespace game
