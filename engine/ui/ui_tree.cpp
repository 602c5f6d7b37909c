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

// An object's own flag is enough, because the walk never goes below a hidden parent.
bool shown(const GameObject& object) { return object.activeSelf() && !object.isDestroyRequested(); }

bool hasRaycastTarget(std::span<const UiPart> parts) {
  return std::any_of(parts.begin(), parts.end(), [](const UiPart& part) {
    const Graphic* g = part.enabledAs<Graphic>();
    return g && g->raycastTarget;
  });
}

}  // namespace

// Taking the smaller corner and absolute sizes keeps the rectangle valid under a negative scale:
// offset 100, scale -2, x 10 and width 20 give corners 80 and 40, so x 40 and width 40.
Rect UiNode::screen() const {
  const Vec2 a = offset + Vec2{scale.x * area.x, scale.y * area.y};
  const Vec2 b = offset + Vec2{scale.x * (area.x + area.width), scale.y * (area.y + area.height)};
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void UiTree::build(std::span<UiCanvas* const> canvases, std::uint64_t structureVersion) {
  structure_.refresh(canvases, structureVersion);
  const std::vector<UiElement>& elements = structure_.elements();
  nodes_.clear();
  for (const UiStructure::CanvasElements& c : structure_.canvases()) {
    const float s = c.canvas->scaleFactor();
    const Rect area = c.canvas->rect();
    for (std::uint32_t i = c.begin; i < c.end; i = elements[i].end) {
      if (shown(*elements[i].object)) visit(i, *c.canvas, area, {s, s}, {0, 0}, {});
    }
  }
}

void UiTree::visit(std::uint32_t index, UiCanvas& canvas, const Rect& parentArea, Vec2 scale, Vec2 offset, Clip clip) {
  const std::vector<UiElement>& elements = structure_.elements();
  const UiElement& element = elements[index];
  GameObject& object = *element.object;
  RectTransform* rt = element.rect;
  const std::span<const UiPart> parts = structure_.parts(element);
  const LayoutGroup* group = firstEnabled<LayoutGroup>(parts);
  if (group) {
    children_.clear();
    for (std::uint32_t i = index + 1; i < element.end; i = elements[i].end) {
      if (shown(*elements[i].object)) children_.push_back(elements[i].rect);
    }
    if (group->fitToChildren) {
      const Rect now = rt->placeIn(parentArea);
      rt->sizeDelta += group->fittedSize(now, children_) - now.size();
    }
  }
  UiNode node;
  node.object = &object;
  node.canvas = &canvas;
  node.parts = parts;
  node.area = rt->placeIn(parentArea);
  // The element's own scale, and a pressed button's, about its pivot.
  const Selectable* selectable = firstEnabled<Selectable>(parts);
  const Vec3 own = object.transform().localScale();
  const float feedback = selectable ? selectable->feedbackScale() : 1.0f;
  const Vec2 s{own.x * feedback, own.y * feedback};
  const Vec2 pivot = node.area.at(rt->pivot);
  node.scale = {scale.x * s.x, scale.y * s.y};
  node.offset = offset + Vec2{scale.x * (pivot.x - s.x * pivot.x), scale.y * (pivot.y - s.y * pivot.y)};
  node.clipped = clip.on;
  node.clipMin = clip.min;
  node.clipMax = clip.max;
  node.hittable = hasRaycastTarget(parts);
  node.blocks = firstEnabled<Blocker>(parts) != nullptr;
  node.tint = selectable ? selectable->tint() : Color{};
  node.recolour = selectable && selectable->recolours();
  nodes_.push_back(node);

  if (group) group->arrange(node.area, children_);
  if (firstEnabled<ScrollRect>(parts)) {
    const Rect view = node.screen();
    const Vec2 min = view.min(), max = view.max();
    clip = clip.on ? Clip{true, {std::max(clip.min.x, min.x), std::max(clip.min.y, min.y)},
                          {std::min(clip.max.x, max.x), std::min(clip.max.y, max.y)}}
                   : Clip{true, min, max};
  }
  for (std::uint32_t i = index + 1; i < element.end; i = elements[i].end) {
    if (shown(*elements[i].object)) visit(i, canvas, node.area, node.scale, node.offset, clip);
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
