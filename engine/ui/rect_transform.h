#pragma once
// Where a UI element sits inside its parent's rectangle. Its anchor box is the
// part of the parent between anchorMin and anchorMax (0..1 of the parent's
// size); its size is that box's size plus sizeDelta; its pivot sits at the
// anchor point (the box's corner point at pivot) plus anchoredPosition.
// Canvas units, y up from the canvas's bottom-left corner. The object's
// Transform localScale scales it about its pivot when drawn and hit; its
// Transform position is not used.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class UiCanvas;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // The point at `fraction` of the way across (0,0 bottom-left; 1,1 top-right).
  Vec2 at(Vec2 fraction) const { return {x + width * fraction.x, y + height * fraction.y}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Component {
public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  void fields(FieldVisitor& v) override;

  // Its rectangle in canvas units, worked out from its parent's (the canvas's
  // whole area when the parent is the canvas object).
  Rect rect() const;
  // The rectangle these values give inside `parent`.
  Rect placeIn(const Rect& parent) const;
  // The canvas it is drawn on: the nearest UiCanvas above (or on) its object.
  UiCanvas* canvas() const;
};

}  // namespace engine
