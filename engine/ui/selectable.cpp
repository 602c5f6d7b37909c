/*
 * Tracks which pointers hold an element down and turns the release of one into a click. The first
 * pressCount_ entries of pressedBy_ are the held pointers in press order; what lies after them is
 * stale and must not be read.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/ui/ui_events.h"

namespace engine {

void Selectable::fields(FieldVisitor& v) {
  v("interactable", interactable)("normalColor", normalColor)("pressedColor", pressedColor)(
      "disabledColor", disabledColor)("pressedScale", pressedScale);
}

bool Selectable::pressedBy(int pointer) const {
  return std::find(pressedBy_.begin(), pressedBy_.begin() + pressCount_, pointer) != pressedBy_.begin() + pressCount_;
}

Color Selectable::tint() const {
  if (!interactable) return disabledColor;
  return pressed() ? pressedColor : normalColor;
}

void Selectable::pointerDown(const PointerEvent& e) {
  if (!interactable || !isActiveAndEnabled() || pressedBy(e.pointer) || pressCount_ == MaxPointers) return;
  pressedBy_[static_cast<size_t>(pressCount_++)] = e.pointer;
}

void Selectable::pointerUp(const PointerEvent& e, bool over) {
  const auto end = pressedBy_.begin() + pressCount_;
  const auto it = std::find(pressedBy_.begin(), end, e.pointer);
  if (it == end) return;
  // Closes the gap so the held ids stay contiguous: releasing 4 from {2, 4, 7} leaves {2, 7}.
  std::copy(it + 1, end, it);
  --pressCount_;
  // The press has been dropped by now, so a release elsewhere, or after interactable was cleared,
  // still ends the pressed look.
  if (!over || !interactable || !isActiveAndEnabled()) return;
  UiEvents::of(world()).clicked.raise(gameObject());  // before the click's own calls, which may change screens
  clicked();
}

}  // namespace engine
