#pragma once
// What an interface component hears of the pointers (touches, the mouse)
// that press on its object or on an element below it. One press reaches one
// target: the nearest one above (or on) the element hit.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct PointerEvent {
  int pointer = 0;
  Vec2 position;       // screen pixels from the bottom-left corner, y up
  Vec2 pressPosition;  // where the press began
};

class PointerTarget : public Component {
public:
  virtual void pointerDown(const PointerEvent&) {}
  // The press ended; `over`: on this same target (a click), not elsewhere or
  // taken over by a drag.
  virtual void pointerUp(const PointerEvent&, bool /*over*/) {}

  // A target that drags takes a press over once it moved far enough, from
  // whatever target below it was pressed.
  virtual bool drags() const { return false; }
  virtual void beginDrag(const PointerEvent&) {}
  virtual void drag(const PointerEvent&) {}
  virtual void endDrag(const PointerEvent&) {}

  // Whether a press makes it the selected object (buttons, toggles).
  virtual bool selectable() const { return false; }
};

}  // namespace engine
