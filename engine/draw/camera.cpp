/*
 * Keeps an enabled camera on its world's draw system's list and converts points between world,
 * viewport and screen. The list is left on disable or destruction; a null drawSystem_ means there
 * is nothing to leave. World points go through a ScreenMapping built per call, and the way back
 * reads the transform and pixel size afresh.
 */
#include "engine/draw/camera.h"

#include "engine/core/game_object.h"
#include "engine/draw/draw_system.h"

namespace engine {

Camera::~Camera() {
  if (drawSystem_) drawSystem_->leave(*this);
}

void Camera::onEnable() {
  if (DrawSystem* system = DrawSystem::of(world())) system->join(*this);
}

void Camera::onDisable() {
  if (drawSystem_) drawSystem_->leave(*this);
}

void Camera::setPixelSize(int width, int height) {
  // At least 1, because aspect() and screenToViewport() divide by these sizes.
  pixelWidth_ = width > 0 ? width : 1;
  pixelHeight_ = height > 0 ? height : 1;
}

ScreenMapping Camera::screenMapping() const {
  return {transform().position().xy(), viewSize(), pixelSize()};
}

Vec2 Camera::worldToViewport(Vec2 world) const { return screenMapping().worldToViewport(world); }

Vec2 Camera::viewportToWorld(Vec2 viewport) const {
  const Vec2 centre = transform().position().xy();
  const Vec2 size = viewSize();
  return {centre.x + (viewport.x - 0.5f) * size.x, centre.y + (viewport.y - 0.5f) * size.y};
}

Vec2 Camera::screenToViewport(Vec2 screen) const {
  // At 1280 by 720, screen (320, 180) gives viewport (0.25, 0.75).
  return {screen.x / static_cast<float>(pixelWidth_), 1.0f - screen.y / static_cast<float>(pixelHeight_)};
}

Vec2 Camera::viewportToScreen(Vec2 viewport) const {
  return ScreenMapping{{}, {}, pixelSize()}.viewportToScreen(viewport);  // no placement needed
}

Vec2 Camera::worldToScreen(Vec2 world) const { return screenMapping().worldToScreen(world); }

Vec2 Camera::screenToWorld(Vec2 screen) const { return viewportToWorld(screenToViewport(screen)); }

}  // namespace engine
