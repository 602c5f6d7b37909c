/*
 * Sets whether a canvas fits the screen's width or height, and passes its button calls on to the
 * outside links. awake fits once; update compares the screen size with the last one fitted and
 * fits again only on a change.
 */
#include "game/extras/canva_setting.h"

#include <cmath>

#include "game/ui/outside_links.h"

namespace game {

float CanvaSetting::matchFor(engine::Vec2 screenPixels) {
  const float aspect = screenPixels.x / screenPixels.y;
  // Two decimals, ties to even, worked in double as the layout rule was written.
  const auto rounded = static_cast<float>(std::nearbyint(static_cast<double>(aspect) * 100.0) / 100.0);
  // 1896 by 1000 gives 1.896, rounded to 1.9, and counts as wide; 1920 by 1080 gives 1.78 and does
  // not.
  return rounded >= WideAspect ? 1.0f : 0.0f;
}

void CanvaSetting::awake() {
  canvas = getComponent<engine::UiCanvas>();
  fit();
}

void CanvaSetting::update() {
  if (engine::UiScreen::of(world()).pixels != fittedFor_) fit();
}

void CanvaSetting::fit() {
  fittedFor_ = engine::UiScreen::of(world()).pixels;
  // A height of 0 would make the aspect a division by zero.
  if (canvas && fittedFor_.y > 0) canvas->matchWidthOrHeight = matchFor(fittedFor_);
}

void CanvaSetting::Rateus() { OpenOutsideLink(world(), OutsideLink::RateUs); }

void CanvaSetting::MoreGames() { OpenOutsideLink(world(), OutsideLink::MoreGames); }

void CanvaSetting::PrivacyPolicy() { OpenOutsideLink(world(), OutsideLink::PrivacyPolicy); }

}  // namespace game
