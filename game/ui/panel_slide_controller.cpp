/*
 * Keeps a list of running slides and, in lateUpdate, places each rectangle between its start and
 * its target by the curve's progress. The static helpers reach the controller through the
 * rectangle's world; the enter and exit calls work out the two end points and Move queues them.
 * Requests are neither merged nor cancelled, so one rectangle can have several entries at once.
 */
#include "game/ui/panel_slide_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace game {

PanelSlideController& PanelSlideController::Instance(engine::World& world) {
  // A reference to the world's own slot, so the assignment below registers the new component. It
  // happens after addComponent returns; an awake run within that call still finds the slot empty
  // and keeps the object.
  engine::Ref<PanelSlideController>& instance = world.singleton<PanelSlideController>();
  if (!instance) {
    engine::GameObject& object = world.createObject("PanelSlideController");
    world.dontDestroyOnLoad(object);
    instance = &object.addComponent<PanelSlideController>();
  }
  return *instance;
}

// One made any other way never becomes the instance; beside one it goes.
void PanelSlideController::awake() {
  if (world().singleton<PanelSlideController>()) world().destroy(gameObject());
}

void PanelSlideController::EnterUp(engine::RectTransform& rectangle, float duration, float delay, engine::Vec3 target) {
  // Only the start height is fixed, x begins where the rectangle is. With size.y 450 and a target
  // y of 100 it travels 350.
  Move(rectangle, duration, delay, {rectangle.anchoredPosition.x, size.y}, target.xy());
}

void PanelSlideController::EnterDown(engine::RectTransform& rectangle, float duration, float delay,
                                     engine::Vec3 target) {
  Move(rectangle, duration, delay, {rectangle.anchoredPosition.x, -size.y}, target.xy());
}

void PanelSlideController::ExitUp(engine::RectTransform& rectangle, float duration, float delay) {
  // Read at the call, not when the delay ends. From y 20 with size.y 450 the target is y 470.
  const engine::Vec2 from = rectangle.anchoredPosition;
  Move(rectangle, duration, delay, from, from + engine::Vec2{0, size.y});
}

void PanelSlideController::ExitDown(engine::RectTransform& rectangle, float duration, float delay) {
  const engine::Vec2 from = rectangle.anchoredPosition;
  Move(rectangle, duration, delay, from, from - engine::Vec2{0, size.y});
}

void PanelSlideController::Move(engine::RectTransform& rectangle, float duration, float delay, engine::Vec2 start,
                                engine::Vec2 end) {
  // The delay is stored as negative time: a delay of 0.5 starts the timer at -0.5, and the slide
  // begins once it reaches 0.
  entries.push_back({&rectangle, -delay, duration, start, end});
}

void PanelSlideController::lateUpdate() {
  const float step = std::clamp(static_cast<float>(world().time().unscaledDeltaTime()), 0.0f, MaxStep);
  // From the last to the first, so the earliest request is applied last and decides.
  for (size_t i = entries.size(); i-- > 0;) {
    Entry& entry = entries[i];
    engine::RectTransform* rectangle = entry.rectangle.get();
    if (!rectangle || rectangle->gameObject().isDestroyRequested()) {
      // Going backwards, the erase shifts only entries already handled.
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    entry.timer += step;
    if (entry.timer < 0) continue;  // still in its delay
    // A slide of no duration lands at once.
    const float fraction = entry.duration > 0 ? entry.timer / entry.duration : 1.0f;
    // Overshoot in the curve is cut off. The last step goes through the curve too, so the curve
    // has to reach 1 at its end for the rectangle to stop on its target.
    const float progress = std::clamp(moveCurve.evaluate(fraction), 0.0f, 1.0f);
    rectangle->anchoredPosition = entry.startPosition + (entry.targetPosition - entry.startPosition) * progress;
    if (fraction >= 1) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void PanelSlideExtensions::EnterUp(engine::RectTransform& rectangle, float duration, float delay,
                                   engine::Vec3 target) {
  PanelSlideController::Instance(rectangle.world()).EnterUp(rectangle, duration, delay, target);
}

void PanelSlideExtensions::EnterDown(engine::RectTransform& rectangle, float duration, float delay,
                                     engine::Vec3 target) {
  PanelSlideController::Instance(rectangle.world()).EnterDown(rectangle, duration, delay, target);
}

void PanelSlideExtensions::ExitUp(engine::RectTransform& rectangle, float duration, float delay) {
  PanelSlideController::Instance(rectangle.world()).ExitUp(rectangle, duration, delay);
}

void PanelSlideExtensions::ExitDown(engine::RectTransform& rectangle, float duration, float delay) {
  PanelSlideController::Instance(rectangle.world()).ExitDown(rectangle, duration, delay);
}

void PanelSlideExtensions::Move(engine::RectTransform& rectangle, float duration, float delay, engine::Vec2 start,
                                engine::Vec2 end) {
  PanelSlideController::Instance(rectangle.world()).Move(rectangle, duration, delay, start, end);
}

}  // namespace game
