#pragma once
// Something an interface element shows (a picture, a label), drawn in its
// element's rectangle, and hit by a press there when it is a raycast target.

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class FontFace;
class RenderDevice;

// An element's place on the screen as it is drawn, in screen pixels from the
// bottom-left corner, y up.
struct UiPaint {
  Canvas& canvas;
  RenderDevice& device;
  const FontFace& defaultFont;
  Rect screen;            // the element's rectangle, its scale included
  float pixelsPerUnit;    // screen pixels per canvas unit of this element, its scale included
  float canvasScale;      // the canvas's scale factor alone
  Color tint;             // a button's state
  bool recolour = false;  // the tint replaces the colour (keeping its alpha) instead of multiplying it

  Color shade(Color own) const {
    if (recolour) return {tint.r, tint.g, tint.b, own.a * tint.a};
    return {own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a};
  }
};

class Graphic : public Component {
public:
  Color color;
  bool raycastTarget = true;

  void fields(FieldVisitor& v) override { v("color", color)("raycastTarget", raycastTarget); }

  virtual void draw(const UiPaint& paint) = 0;
};

// The four corners of a rectangle: bottom-left, bottom-right, top-right, top-left.
inline std::array<Vec2, 4> cornersOf(const Rect& r) {
  return {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x + r.width, r.y + r.height}, Vec2{r.x, r.y + r.height}};
}

}  // namespace engine
