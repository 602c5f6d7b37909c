/*
 * Turns the label's fields into a style measured in pixels, has the text cache render it, and
 * draws the resulting texture aligned inside the element's box. Lengths are scaled by the canvas
 * alone, so an element's own extra scale stretches the finished texture instead of asking for a
 * new one.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/draw/canvas.h"

namespace engine {

void Text::fields(FieldVisitor& v) {
  Graphic::fields(v);
  v("text", text)("font", font)("fontSize", fontSize)("alignment", alignment)("wrap", wrap)("lineSpacing", lineSpacing)(
      "outlineWidth", outlineWidth)("outlineColor", outlineColor)("shadowOffset", shadowOffset)("shadowColor", shadowColor);
}

TextStyle Text::style(float canvasScale, float width) const {
  TextStyle s;
  // Whole pixels, so a canvas scale that wobbles in the last digit reuses the cached text.
  s.pixelSize = std::round(fontSize * canvasScale);
  s.color = color;
  s.outlineColor = outlineColor;
  s.outlinePixels = std::round(outlineWidth * canvasScale);
  // The field counts y up and the style counts it down, hence the minus: (2, -3) at canvas scale 2
  // becomes (4, 6).
  s.shadowOffset = {std::round(shadowOffset.x * canvasScale), std::round(-shadowOffset.y * canvasScale)};
  s.shadowColor = shadowColor;
  const float column = alignmentFraction(alignment).x;
  s.align = column < 0.25f ? TextStyle::Align::Left : column > 0.75f ? TextStyle::Align::Right : TextStyle::Align::Center;
  s.wrap = wrap;
  s.wrapWidth = wrap ? std::floor(width * canvasScale) : 0;
  s.lineSpacing = lineSpacing;
  return s;
}

void Text::draw(const UiPaint& paint) {
  if (text.empty() || paint.canvasScale <= 0) return;
  const float ownScale = paint.pixelsPerUnit / paint.canvasScale;  // a pressed button's label shrinks with it
  const Rect& box = paint.screen;
  // The box already includes the element's own scale, so that is divided out to keep the wrapping
  // from changing during a press: 190 pixels at own scale 0.95 and canvas scale 2 give a width of
  // 100 units.
  const TextCache::Rendered& r = TextCache::of(paint.device)
                                     .render(font ? *font : paint.defaultFont, text,
                                             style(paint.canvasScale, ownScale != 0 ? box.width / ownScale / paint.canvasScale : 0));
  if (!r.texture) return;
  const float w = static_cast<float>(r.width) * ownScale, h = static_cast<float>(r.height) * ownScale;
  const Vec2 f = alignmentFraction(alignment);
  // The fraction shares out the spare room: a text 120 wide in a box of 200 starts 40 in at 0.5.
  Rect at{box.x + (box.width - w) * f.x, box.y + (box.height - h) * f.y, w, h};
  if (ownScale == 1) at.x = std::round(at.x), at.y = std::round(at.y);  // texel on pixel
  paint.canvas.texture(*r.texture, cornersOf(at), {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}},
                       paint.shade(Color{}));
}

}  // namespace engine
