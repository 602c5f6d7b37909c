/*
 * Works out a canvas's scale from the screen and reference sizes, and its rect from that scale,
 * anew on each call, so a changed screen size needs no refresh.
 */
#include "engine/ui/ui_canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiCanvas::fields(FieldVisitor& v) {
  v("referenceResolution", referenceResolution)("matchWidthOrHeight", matchWidthOrHeight)("sortingOrder", sortingOrder);
}

float UiCanvas::scaleFor(Vec2 screen, Vec2 reference, float match) {
  // A size of zero or less has no usable logarithm; 1 also keeps the division in rect() valid.
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float t = std::clamp(match, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // Blending logarithms weighs ratios evenly: width ratio 2 and height ratio 0.5 at 0.5 give 1,
  // where a plain average would give 1.25.
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float UiCanvas::scaleFactor() const { return scaleFor(UiScreen::of(world()).pixels, referenceResolution, matchWidthOrHeight); }

void UiCanvas::onEnable() { world().service<UiCanvases>().live.push_back(this); }

void UiCanvas::onDisable() { std::erase(world().service<UiCanvases>().live, this); }

Rect UiCanvas::rect() const {
  const Vec2 size = UiScreen::of(world()).pixels / scaleFactor();
  return {0, 0, size.x, size.y};
}

}  // namespace engine
