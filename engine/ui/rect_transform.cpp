/*
 * Turns anchors, pivot and size into a rectangle in canvas units. rect() climbs parent by parent
 * until it meets a canvas or runs out of rectangles, then applies placeIn() on the way back down;
 * nothing is cached, so each call sees current values.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_canvas.h"

namespace engine {

void RectTransform::fields(FieldVisitor& v) {
  v("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("anchoredPosition", anchoredPosition)(
      "sizeDelta", sizeDelta);
}

// In a 200x100 parent at the origin, anchors (0,0) to (1,1) with sizeDelta (-20,-10), a centred
// pivot and no offset give size 180x90 at (10, 5).
Rect RectTransform::placeIn(const Rect& parent) const {
  const Vec2 boxMin = parent.at(anchorMin);
  const Vec2 boxMax = parent.at(anchorMax);
  const Vec2 size = boxMax - boxMin + sizeDelta;
  // Where the anchors meet: the point of the anchor box at the pivot fraction.
  const Vec2 anchorPoint{boxMin.x + (boxMax.x - boxMin.x) * pivot.x, boxMin.y + (boxMax.y - boxMin.y) * pivot.y};
  const Vec2 pivotAt = anchorPoint + anchoredPosition;
  return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::rect() const {
  if (auto* own = gameObject().getComponent<UiCanvas>()) return own->rect();
  GameObject* parent = gameObject().parent();
  // Without a parent rectangle the anchors add nothing: sizeDelta is the size and the pivot sits
  // at anchoredPosition.
  if (!parent) return placeIn({});
  if (auto* canvas = parent->getComponent<UiCanvas>()) return placeIn(canvas->rect());
  if (auto* above = parent->getComponent<RectTransform>()) return placeIn(above->rect());
  return placeIn({});
}

UiCanvas* RectTransform::canvas() const { return gameObject().getComponentInParent<UiCanvas>(); }

}  // namespace engine
