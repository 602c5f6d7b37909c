/*
 * Builds a rope in stages: points along a straight line, then their bodies, then the joints
 * between neighbours, then the two ends. The ends are held differently: the first point is moved
 * to the start object in every physics step, while the last is tied by a joint. A separate
 * per-frame update copies the points into an authored line.
 */
#include "game/fighter/rope.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"

namespace game {

Rope* Rope::Create(engine::Rigidbody& start, engine::Rigidbody& end, int resolution, float thickness,
                   bool isTrigger) {
  // Also keeps the division by `resolution - 1` below from dividing by zero.
  if (resolution < 2) {
    engine::log::error("Rope from \"", start.gameObject().name(), "\" to \"", end.gameObject().name(),
                       "\": a resolution of ", resolution, " leaves no two ends; no rope is made");
    return nullptr;
  }
  engine::World& world = start.world();
  Rope& rope = world.createObject("Rope").addComponent<Rope>();
  const engine::Vec2 from = start.position();
  const engine::Vec2 to = end.position();
  for (int i = 0; i < resolution; ++i) {
    // The fraction of the way from start to end: a resolution of 5 gives 0, 0.25, 0.5, 0.75 and 1,
    // so the outer points lie exactly on the two bodies.
    const float t = std::clamp(static_cast<float>(i) / static_cast<float>(resolution - 1), 0.0f, 1.0f);
    engine::GameObject& point = world.createObject("Point" + std::to_string(i));
    const engine::Vec2 at = from + (to - from) * t;
    point.transform().setPosition({at.x, at.y, 0});
    auto& collider = point.addComponent<engine::CircleCollider>();
    collider.setRadius(0.1f);
    collider.setTrigger(isTrigger);
    rope.points.emplace_back(&point);
  }
  // All bodies come before any joint, because each joint needs the body of the point after it.
  for (auto& point : rope.points) point->addComponent<engine::Rigidbody>().setFreezeRotation(true);
  // One joint fewer than points; writing `i + 1 < size` avoids the unsigned wrap that `size - 1`
  // has on an empty list.
  for (size_t i = 0; i + 1 < rope.points.size(); ++i) {
    rope.points[i]->addComponent<engine::DistanceJoint>().setConnectedBody(
        rope.points[i + 1]->getComponent<engine::Rigidbody>());
  }
  auto& trail = rope.gameObject().addComponent<engine::Trail>();
  trail.widthMultiplier = thickness;
  rope.trailRenderer = &trail;
  rope.AttachStart(start);
  rope.AttachEnd(end);
  return &rope;
}

// Makes no joint; fixedUpdate reads this transform.
void Rope::AttachStart(engine::Rigidbody& target) { start = &target.transform(); }

void Rope::AttachEnd(engine::Rigidbody& target) {
  if (points.empty() || !points.back()) {
    engine::log::error("Rope on \"", gameObject().name(), "\" has no last point to tie to \"",
                       target.gameObject().name(), "\"");
    return;
  }
  // An existing weld is reused, so attaching again moves the rope's end to the new body instead of
  // tying it to both.
  auto* weld = points.back()->getComponent<engine::FixedJoint>();
  if (!weld) weld = &points.back()->addComponent<engine::FixedJoint>();
  weld->setConnectedBody(&target);
}

void Rope::update() {
  // Create sets no line, so its ropes leave here and show through their trail.
  if (!lineRenderer) return;
  if (lineRenderer->points.size() < points.size()) {
    // Refused for good rather than written past the line's end every frame.
    engine::log::error("Rope on \"", gameObject().name(), "\": its line holds ", lineRenderer->points.size(),
                       " positions for ", points.size(), " points; the line is left as it is");
    lineRenderer = nullptr;
    return;
  }
  for (size_t i = 0; i < points.size(); ++i) {
    // A point that is gone leaves its position as it was, and the later ones keep their index.
    if (points[i]) lineRenderer->points[i] = points[i]->transform().position().xy();
  }
}

void Rope::fixedUpdate() {
  if (!start || points.empty() || !points.front()) return;
  if (auto* body = points.front()->getComponent<engine::Rigidbody>()) body->movePosition(start->position().xy());
}

}  // namespace game
