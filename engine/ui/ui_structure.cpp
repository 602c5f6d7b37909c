#include "engine/ui/ui_structure.h"

#include <algorithm>

#include "engine/ui/blocker.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_canvas.h"

namespace engine {

namespace {

template <class... Kinds>
std::uint8_t rolesOf(Component& c) {
  return static_cast<std::uint8_t>(((dynamic_cast<Kinds*>(&c) ? uiRole<Kinds> : 0) | ...));
}

}  // namespace

void UiStructure::refresh(std::span<UiCanvas* const> canvases, std::uint64_t structureVersion) {
  const bool sameCanvases = std::equal(canvases.begin(), canvases.end(), canvases_.begin(), canvases_.end(),
                                       [](const UiCanvas* asked, const CanvasElements& had) { return asked == had.canvas; });
  if (structureVersion == version_ && sameCanvases) return;
  version_ = structureVersion;
  canvases_.clear();
  elements_.clear();
  parts_.clear();
  for (UiCanvas* canvas : canvases) {
    const auto begin = static_cast<std::uint32_t>(elements_.size());
    GameObject& root = canvas->gameObject();
    for (size_t i = 0; i < root.childCount(); ++i) add(*root.child(i));
    canvases_.push_back({canvas, begin, static_cast<std::uint32_t>(elements_.size())});
  }
}

void UiStructure::add(GameObject& object) {
  auto* rect = object.getComponent<RectTransform>();
  if (!rect) return;  // neither it nor anything under it is laid out
  const size_t index = elements_.size();
  UiElement& element = elements_.emplace_back();
  element.object = &object;
  element.rect = rect;
  element.firstPart = static_cast<std::uint32_t>(parts_.size());
  for (size_t i = 0; i < object.componentCount(); ++i) {
    Component& c = object.component(i);
    const std::uint8_t roles = rolesOf<LayoutGroup, Selectable, Blocker, ScrollRect, Graphic>(c);
    if (roles) parts_.push_back({&c, roles});
  }
  element.partCount = static_cast<std::uint32_t>(parts_.size()) - element.firstPart;
  for (size_t i = 0; i < object.childCount(); ++i) add(*object.child(i));
  elements_[index].end = static_cast<std::uint32_t>(elements_.size());  // `element` may have moved
}

}  // namespace engine
