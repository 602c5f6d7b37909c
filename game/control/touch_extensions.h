#pragma once
// Touches in a camera's terms, so the controls split the screen where the
// camera's view splits, whatever the window's size.

#include "engine/core/math.h"
#include "engine/draw/camera.h"
#include "engine/platform/input.h"

namespace game {

struct TouchExtensions {
  // 0 at the view's left and bottom edges, 1 at its right and top edges.
  static engine::Vec2 GetNormalizedPosition(const engine::Touch& touch, const engine::Camera& camera) {
    return camera.screenToViewport(touch.position);
  }
};

}  // namespace game
