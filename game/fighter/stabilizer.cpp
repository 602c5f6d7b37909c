#include "game/fighter/stabilizer.h"

#include <algorithm>

#include "engine/core/world.h"

namespace game {

void Stabilizer::awake() {
  rb = getComponent<engine::Rigidbody>();
  timer = sampleRate;
}

void Stabilizer::update() {
  timer -= static_cast<float>(world().time().deltaTime());
  if (timer <= 0) {
    UpdateDrag();
    timer = sampleRate;
  }
}

void Stabilizer::UpdateDrag() {
  if (!rb) return;
  const engine::Vec2 v = rb->velocity();
  const float m = engine::Vec2::dot(v, v);
  float drag = rb->drag() + (m - lastMagnitude) * strength;
  drag = std::max(drag, baseDrag);
  lastMagnitude = m;
  // Shrinks after the clamp, so the drag left can be 1% below the floor.
  rb->setDrag(drag * 0.99f);
}

}  // namespace game
