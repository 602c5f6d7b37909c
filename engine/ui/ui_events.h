#pragma once
// The interface's pointers and selection in one world. A press goes to the
// nearest PointerTarget above (or on) the element hit; it ends with a click
// only on that same target, so a press that starts on one button and ends on
// another clicks neither. A press that moves further than dragThreshold is
// taken over by the nearest target above that drags (a scrolled list).

#include <array>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/pointer_target.h"

namespace engine {

class UiEvents {
public:
  static UiEvents& of(World& world) { return world.service<UiEvents>(); }

  float dragThreshold = 10;  // screen pixels

  // The object last pressed that can be selected (a button, a toggle); a
  // press elsewhere clears it. Null once that object is gone.
  GameObject* selected() const;
  void setSelected(GameObject* object) { selected_ = object; }

  // The pointers, as the UI system sees them: `hit` is the topmost raycast
  // target under the pointer (null for none); positions in screen pixels, y up.
  void pointerDown(int pointer, GameObject* hit, Vec2 position);
  void pointerMove(int pointer, Vec2 position);
  void pointerUp(int pointer, GameObject* hit, Vec2 position);

  // A press ended in a click on an interactable button or toggle (for its sound).
  Event<GameObject&> clicked;

  // Whether `pointer` is down on some target.
  bool pressing(int pointer) const;

private:
  struct Press {
    int pointer = -1;  // -1: a free slot
    Ref<PointerTarget> target;
    Ref<PointerTarget> dragger;  // nearest above that drags, until it takes over
    bool dragging = false;
    Vec2 pressPosition;
  };
  static constexpr size_t MaxPointers = 10;

  Press* find(int pointer);
  const Press* find(int pointer) const;

  std::array<Press, MaxPointers> presses_;
  Ref<GameObject> selected_;
};

}  // namespace engine
