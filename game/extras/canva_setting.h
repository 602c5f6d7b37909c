#pragma once
// Fits the interface canvas of its object to wide screens: from an aspect of
// 1.9 (rounded to two decimals) the canvas fits the screen's height, below it
// the width. It fits when created and again whenever the screen the interface
// is laid out for (the UI's screen size, which follows the window) changes.
// Its canvas's buttons also open the three outside pages.

#include "engine/core/component.h"
#include "engine/ui/ui_canvas.h"

namespace game {

class CanvaSetting : public engine::Component {
public:
  static constexpr float WideAspect = 1.9f;

  engine::Ref<engine::UiCanvas> canvas;  // the canvas of its own object, taken when created

  // 1 (fit the height) for a screen at least WideAspect wide, else 0 (fit the width).
  static float matchFor(engine::Vec2 screenPixels);

  void Rateus();
  void MoreGames();
  void PrivacyPolicy();

protected:
  void awake() override;
  void update() override;

private:
  void fit();

  engine::Vec2 fittedFor_;
};

}  // namespace game
