/*
 * Flattens the canvases into a list of nodes, parents before children, each with its mapping from
 * canvas units to screen pixels. `build` starts every canvas at its scale factor, and `visit`
 * passes area, scale, offset and clip down the recursion. `hit` reads only the finished list, so
 * it answers for the last build.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/ui/blocker.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_canvas.h"

namespace engine {

namespace {

template <class T>
T* enabledComponent(const GameObject& object) {
  for (size_t i = 0; i < object.componentCount(); ++i) {
    auto* t = dynamic_cast<T*>(&object.component(i));
    if (t && t->enabled()) return t;
  }
  return nullptr;
}

bool hasRaycastTarget(const GameObject& object) {
  for (size_t i = 0; i < object.componentCount(); ++i) {
    auto* g = dynamic_cast<Graphic*>(&object.component(i));
    if (g && g->enabled() && g->raycastTarget) return true;
  }
  return false;
}

// An object's own flag is enough, because the walk never goes below a hidden parent.
bool shown(const GameObject& object) { return object.activeSelf() && !object.isDestroyRequested(); }

}  // namespace

// Taking the smaller corner and absolute sizes keeps the rectangle valid under a negative scale:
// offset 100, scale -2, x 10 and width 20 give corners 80 and 40, so x 40 and width 40.
Rect UiNode::screen() const {
  const Vec2 a = offset + Vec2{scale.x * area.x, scale.y * area.y};
  const Vec2 b = offset + Vec2{scale.x * (area.x + area.width), scale.y * (area.y + area.height)};
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void UiTree::build(std::span<UiCanvas* const> canvases) {
  nodes_.clear();
  for (UiCanvas* canvas : canvases) {
    const float s = canvas->scaleFactor();
    const Rect area = canvas->rect();
    GameObject& root = canvas->gameObject();
    for (size_t i = 0; i < root.childCount(); ++i) {
      if (shown(*root.child(i))) visit(*root.child(i), *canvas, area, {s, s}, {0, 0}, {});
    }
  }
}

void UiTree::visit(GameObject& object, UiCanvas& canvas, const Rect& parentArea, Vec2 scale, Vec2 offset, Clip clip) {
  auto* rt = object.getComponent<RectTransform>();
  // An object without a RectTransform drops out together with everything below it.
  if (!rt) return;
  const LayoutGroup* group = enabledComponent<LayoutGroup>(object);
  if (group) {
    // This scratch list is shared by every level of the recursion. It must be used up by `arrange`
    // before the children are visited, since a nested group fills it again.
    children_.clear();
    for (size_t i = 0; i < object.childCount(); ++i) {
      GameObject& child = *object.child(i);
      if (!shown(child)) continue;
      if (auto* childRect = child.getComponent<RectTransform>()) children_.push_back(childRect);
    }
    if (group->fitToChildren) {
      const Rect now = rt->placeIn(parentArea);
      // Adds only the gap between the wanted and the present size: 300 wanted and 240 now adds 60.
      // Done before the node's area is taken, which must include it.
      rt->sizeDelta += group->fittedSize(now, children_) - now.size();
    }
  }
  UiNode node;
  node.object = &object;
  node.canvas = &canvas;
  node.area = rt->placeIn(parentArea);
  // The element's own scale, and a pressed button's, about its pivot.
  const Selectable* selectable = enabledComponent<Selectable>(object);
  const Vec3 own = object.transform().localScale();
  const float feedback = selectable ? selectable->feedbackScale() : 1.0f;
  const Vec2 s{own.x * feedback, own.y * feedback};
  const Vec2 pivot = node.area.at(rt->pivot);
  node.scale = {scale.x * s.x, scale.y * s.y};
  // Chosen so that the pivot stays where it was on screen. With parent scale 2, offset 0, pivot 50
  // and s 0.9, the scale is 1.8 and the offset 2 × (50 - 45) = 10, so the pivot lands on 10 + 90 =
  // 100, as it did unscaled.
  node.offset = offset + Vec2{scale.x * (pivot.x - s.x * pivot.x), scale.y * (pivot.y - s.y * pivot.y)};
  node.clipped = clip.on;
  node.clipMin = clip.min;
  node.clipMax = clip.max;
  node.hittable = hasRaycastTarget(object);
  node.blocks = enabledComponent<Blocker>(object) != nullptr;
  node.tint = selectable ? selectable->tint() : Color{};
  node.recolour = selectable && selectable->recolours();
  nodes_.push_back(node);

  // Must come before the loop below, where each child's place is read from its RectTransform.
  if (group) group->arrange(node.area, children_);
  if (enabledComponent<ScrollRect>(object)) {
    const Rect view = node.screen();
    const Vec2 min = view.min(), max = view.max();
    // Nested views intersect: 0..100 inside 50..200 leaves 50..100. Without an overlap min exceeds
    // max and no point passes in `hit`. The node is already stored, so the view itself is clipped
    // only by those around it.
    clip = clip.on ? Clip{true, {std::max(clip.min.x, min.x), std::max(clip.min.y, min.y)},
                          {std::min(clip.max.x, max.x), std::min(clip.max.y, max.y)}}
                   : Clip{true, min, max};
  }
  for (size_t i = 0; i < object.childCount(); ++i) {
    if (shown(*object.child(i))) visit(*object.child(i), canvas, node.area, node.scale, node.offset, clip);
  }
}

GameObject* UiTree::hit(Vec2 point) const {
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    // Tested before position and clip, so nothing drawn earlier than a blocker can be reached,
    // while elements drawn after it have already had their turn.
    if (it->blocks) return it->object;
    if (!it->hittable || !it->screen().contains(point)) continue;
    if (it->clipped && (point.x < it->clipMin.x || point.x > it->clipMax.x || point.y < it->clipMin.y ||
                        point.y > it->clipMax.y)) {
      continue;
    }
    return it->object;
  }
  return nullptr;
}

}  // namespace engine
