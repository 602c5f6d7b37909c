#include "engine/draw/camera.h"

#include "engine/core/game_object.h"

namespace engine {

void Camera::setPixelSize(int width, int height) {
  pixelWidth_ = width > 0 ? width : 1;
  pixelHeight_ = height > 0 ? height : 1;
}

Vec2 Camera::worldToViewport(Vec2 world) const {
  const Vec2 centre = transform().position().xy();
  const Vec2 size = viewSize();
  return {(world.x - centre.x) / size.x + 0.5f, (world.y - centre.y) / size.y + 0.5f};
}

Vec2 Camera::viewportToWorld(Vec2 viewport) const {
  const Vec2 centre = transform().position().xy();
  const Vec2 size = viewSize();
  return {centre.x + (viewport.x - 0.5f) * size.x, centre.y + (viewport.y - 0.5f) * size.y};
}

Vec2 Camera::screenToViewport(Vec2 screen) const {
  return {screen.x / static_cast<float>(pixelWidth_), 1.0f - screen.y / static_cast<float>(pixelHeight_)};
}

Vec2 Camera::viewportToScreen(Vec2 viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth_), (1.0f - viewport.y) * static_cast<float>(pixelHeight_)};
}

Vec2 Camera::worldToScreen(Vec2 world) const { return viewportToScreen(worldToViewport(world)); }

Vec2 Camera::screenToWorld(Vec2 screen) const { return viewportToWorld(screenToViewport(screen)); }

}  // namespace engine
