#pragma once
// Touches in a camera's terms, so the controls split the screen where the
// camera's view splits, whatever the window's size; and the ring a tap leaves.

#include "engine/assets/asset.h"
#include "engine/assets/object_assets.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/draw/camera.h"
#include "engine/platform/input.h"

namespace game {

struct TouchExtensions {
  // 0 at the view's left and bottom edges, 1 at its right and top edges.
  static engine::Vec2 GetNormalizedPosition(const engine::Touch& touch, const engine::Camera& camera) {
    return camera.screenToViewport(touch.position);
  }
  // The tap ring under a finger: a copy of `effect` where the camera sees the screen point.
  static void SpawnTapEffect(engine::World& world, const engine::AssetRef<engine::Template>& effect,
                             const engine::Camera& camera, engine::Vec2 screenPosition) {
    if (!effect || !effect->isBuilt()) return;
    const engine::Vec2 at = camera.screenToWorld(screenPosition);
    const engine::GameObject& original = effect->root();
    world.instantiate(original, {at.x, at.y, 0}, original.transform().localRotation());
  }
};

}  // namespace game
