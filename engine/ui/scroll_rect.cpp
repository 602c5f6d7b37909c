#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/ui_canvas.h"

namespace engine {

void ScrollRect::fields(FieldVisitor& v) {
  v("content", content)("horizontal", horizontal)("vertical", vertical)("inertia", inertia)(
      "decelerationRate", decelerationRate)("elastic", elastic)("elasticity", elasticity);
}

float ScrollRect::canvasScale() const {
  const RectTransform* own = getComponent<RectTransform>();
  const UiCanvas* canvas = own ? own->canvas() : nullptr;
  return canvas ? canvas->scaleFactor() : 1.0f;
}

namespace {

// The content edge past the view edge by `over`, pulled back the harder the further it goes.
float rubberBand(float over, float viewSize) {
  // An empty view has no size to scale by, and the division below needs one.
  if (viewSize <= 0) return 0;
  // Approaches viewSize without reaching it: in a view of 200, a pull of 100 past the edge shows
  // as about 43.
  return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Returns the shift that brings the content back, 0 when none is needed. Content from -350 to 150
// in a view from 0 to 200 gives 50. Content that fits the view has nothing to scroll and is pinned
// to one edge.
float axisOffset(float contentMin, float contentMax, float viewMin, float viewMax, bool pinToMax) {
  if (contentMax - contentMin <= viewMax - viewMin) return pinToMax ? viewMax - contentMax : viewMin - contentMin;
  if (contentMin > viewMin) return viewMin - contentMin;
  if (contentMax < viewMax) return viewMax - contentMax;
  return 0;
}

}  // namespace

Vec2 ScrollRect::outOfBounds(Vec2 contentPosition) const {
  const RectTransform* own = getComponent<RectTransform>();
  if (!own || !content) return {};
  const Rect view = own->rect();
  Rect inside = content->rect();
  // rect() reflects the current position, so it is shifted by the difference to test another one
  // without moving the content.
  inside.x += contentPosition.x - content->anchoredPosition.x;
  inside.y += contentPosition.y - content->anchoredPosition.y;
  // Content that fits is pinned left and, as y runs up, to the top.
  return allowed({axisOffset(inside.x, inside.x + inside.width, view.x, view.x + view.width, false),
                  axisOffset(inside.y, inside.y + inside.height, view.y, view.y + view.height, true)});
}

void ScrollRect::beginDrag(const PointerEvent&) {
  if (!content) return;
  dragging_ = true;
  velocity_ = {};
  // From here the content moves as the pointer has since the press, so what
  // the finger went down on stays under it.
  pressContent_ = content->anchoredPosition;
  lastPosition_ = content->anchoredPosition;
  lastDragTime_ = world().time().unscaledTime();
}

void ScrollRect::drag(const PointerEvent& e) {
  if (!dragging_ || !content) return;
  // Pointer positions are screen pixels and the content moves in canvas units: 30 pixels at scale
  // 2 move it 15. Starting from the press each time keeps rounding and edge corrections from
  // adding up.
  Vec2 position = pressContent_ + allowed((e.position - e.pressPosition) / canvasScale());
  const Vec2 over = outOfBounds(position);
  const RectTransform* own = getComponent<RectTransform>();
  if (elastic && own) {
    const Vec2 view = own->rect().size();
    // Back inside, then out again by less than the pointer went.
    position += Vec2{over.x + rubberBand(-over.x, view.x), over.y + rubberBand(-over.y, view.y)};
  } else {
    position += over;
  }
  const double now = world().time().unscaledTime();
  const float dt = static_cast<float>(now - lastDragTime_);
  // Events at practically the same time would make the division below blow up.
  if (dt > 1e-4f) {
    // Smoothed, so one uneven event does not fling the list.
    const Vec2 measured = (position - lastPosition_) / dt;
    // The weight grows with the time covered: 0.02 s counts for a fifth, and 0.1 s or more
    // replaces the old speed.
    velocity_ = lerp(velocity_, measured, std::min(1.0f, dt * 10));
    lastDragTime_ = now;
  }
  lastPosition_ = position;
  content->anchoredPosition = position;
}

// velocity_ is kept, as update() glides on with it.
void ScrollRect::endDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::onDisable() {
  // Left set, this would make update() return early after the component is enabled again.
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::update() {
  if (!content || dragging_) return;
  const float dt = static_cast<float>(world().time().unscaledDeltaTime());
  Vec2 position = content->anchoredPosition;
  if (inertia && dt > 0) {
    // decelerationRate is the share of speed left after one second, whatever the frame rate: at
    // 0.25, two steps of half a second each halve it.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    // The decay alone never reaches zero, so speeds under one unit per second are cut off.
    if (velocity_.length() < 1) velocity_ = {};
    position += velocity_ * dt;
  } else {
    // Without inertia the speed measured during the drag is dropped, so the content does not
    // glide.
    velocity_ = {};
  }
  const Vec2 over = outOfBounds(position);
  if (elastic) {
    // Past an edge the glide stops and the content springs back.
    const float back = elasticity > 0 ? 1 - std::exp(-dt / elasticity) : 1;
    // Each step covers only a share of what remains, so the last half unit is taken in one go to
    // reach the edge exactly.
    if (over.x != 0) velocity_.x = 0, position.x += std::abs(over.x) < 0.5f ? over.x : over.x * back;
    if (over.y != 0) velocity_.y = 0, position.y += std::abs(over.y) < 0.5f ? over.y : over.y * back;
  } else {
    // Speed is cleared on the axis that hit an edge only; the other keeps gliding.
    if (over.x != 0) velocity_.x = 0;
    if (over.y != 0) velocity_.y = 0;
    position += over;
  }
  content->anchoredPosition = position;
}

}  // namespace engine
