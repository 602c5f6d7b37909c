/*
 * Turns pointer calls into calls on PointerTargets. A down takes a free slot in a fixed array,
 * keyed by the pointer's id; moves and the up look that slot up again and do nothing without one.
 * A press keeps its targets as Refs and reads them at each call, so one that has gone since is
 * skipped.
 */
#include "engine/ui/ui_events.h"

#include <algorithm>

namespace engine {

namespace {

// The nearest target above (or on) `object`; with `dragging`, the nearest that drags.
PointerTarget* targetAbove(GameObject* object, bool dragging) {
  for (GameObject* o = object; o; o = o->parent()) {
    for (size_t i = 0; i < o->componentCount(); ++i) {
      auto* t = dynamic_cast<PointerTarget*>(&o->component(i));
      if (t && t->isActiveAndEnabled() && (!dragging || t->drags())) return t;
    }
  }
  return nullptr;
}

}  // namespace

GameObject* UiEvents::selected() const {
  GameObject* o = selected_.get();
  return o && !o->isDestroyRequested() ? o : nullptr;
}

UiEvents::Press* UiEvents::find(int pointer) {
  const auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointer == pointer; });
  return it == presses_.end() ? nullptr : &*it;
}

const UiEvents::Press* UiEvents::find(int pointer) const { return const_cast<UiEvents*>(this)->find(pointer); }

bool UiEvents::pressing(int pointer) const { return find(pointer) != nullptr; }

void UiEvents::pointerDown(int pointer, GameObject* hit, Vec2 position) {
  if (find(pointer)) pointerUp(pointer, nullptr, position);  // its end was missed
  PointerTarget* target = targetAbove(hit, false);
  // Settled before the checks below, so a press on empty space or on an unselectable target clears
  // the selection too.
  selected_ = target && target->selectable() ? &target->gameObject() : nullptr;
  if (!target) return;
  // Free slots carry pointer -1, so looking up -1 finds one; no real pointer may use that id.
  Press* slot = find(-1);
  if (!slot) return;  // more fingers than anyone has
  *slot = {pointer, target, targetAbove(hit, true), false, position};
  target->pointerDown({pointer, position, position});
}

void UiEvents::pointerMove(int pointer, Vec2 position) {
  Press* press = find(pointer);
  if (!press) return;
  const PointerEvent e{pointer, position, press->pressPosition};
  if (press->dragging) {
    if (PointerTarget* d = press->dragger.get()) d->drag(e);
    return;
  }
  PointerTarget* dragger = press->dragger.get();
  // Measured from where the press began, not from the last move: at the default of 10, a distance
  // of 9.9 still waits and 10 starts the drag.
  if (!dragger || Vec2::distance(position, press->pressPosition) < dragThreshold) return;
  // The drag takes the press over: what was pressed lets go without a click.
  if (PointerTarget* t = press->target.get(); t && t != dragger) t->pointerUp(e, false);
  press->target = dragger;
  press->dragging = true;
  dragger->beginDrag(e);
  dragger->drag(e);
}

void UiEvents::pointerUp(int pointer, GameObject* hit, Vec2 position) {
  Press* press = find(pointer);
  if (!press) return;
  // Copied and freed before the callbacks run, so one that asks `pressing` already finds this
  // pointer up.
  const Press ended = *press;
  *press = Press{};
  const PointerEvent e{pointer, position, ended.pressPosition};
  if (ended.dragging) {
    if (PointerTarget* d = ended.dragger.get()) d->endDrag(e);
  } else if (PointerTarget* t = ended.target.get()) {
    // The release is resolved upwards like the press, so letting go over a child of the same
    // button still clicks; a null hit never does.
    t->pointerUp(e, targetAbove(hit, false) == t);
  }
}

}  // namespace engine
