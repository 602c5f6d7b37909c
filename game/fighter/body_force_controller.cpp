/*
 * Queues timed pushes and applies those that are due in each physics step, dropping an entry once
 * its window is over or its body is gone. Several entries for one body add up.
 */
#include "game/fighter/body_force_controller.h"

#include "engine/core/world.h"

namespace game {

void BodyForceController::AddForceOverTime(engine::Rigidbody& body, engine::Vec2 force, float duration,
                                           const engine::Curve* curve, float delay) {
  // The curve is copied into the entry, so the caller's own need not outlive this call.
  entries.push_back({&body, force, duration, static_cast<float>(world().time().time()), delay,
                     curve ? *curve : engine::Curve::constant(1)});
}

void BodyForceController::CancelAddForceOverTime(const engine::Rigidbody& body) {
  std::erase_if(entries, [&](const BodyForceControllerEntry& e) { return e.rb.get() == &body; });
}

void BodyForceController::fixedUpdate() {
  const float now = static_cast<float>(world().time().time());
  // From the back, so removing the entry at hand never skips another.
  for (size_t i = entries.size(); i-- > 0;) {
    BodyForceControllerEntry& e = entries[i];
    if (!e.rb) {
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Scheduled at 10 with delay 0.5 and duration 2, an entry at 11.5 has elapsed 1 and t 0.5.
    const float elapsed = now - e.startTime - e.delay;
    if (elapsed < 0) continue;
    // A duration of zero gives t = 1 at once: one push, then removal.
    const float t = e.duration > 0 ? elapsed / e.duration : 1.0f;
    e.rb->addForce(e.force * e.curve.evaluate(t));
    if (t >= 1) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace game
