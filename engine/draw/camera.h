#pragma once
// An orthographic camera looking down the z axis from its object's position.
// Screen: pixels from the top-left corner, y down. Viewport: 0 at the left
// and bottom edges, 1 at the right and top edges.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
public:
  float orthographicSize = 5;  // half the height of the view, in world units
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

  void fields(FieldVisitor& v) override { v("orthographicSize", orthographicSize)("backgroundColor", backgroundColor); }

  // The size of what the camera draws into, in pixels; kept by the drawing system.
  void setPixelSize(int width, int height);
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  float aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }
  float pixelsPerUnit() const { return static_cast<float>(pixelHeight_) / (2 * orthographicSize); }
  Vec2 viewSize() const { return {2 * orthographicSize * aspect(), 2 * orthographicSize}; }  // world units

  Vec2 worldToScreen(Vec2 world) const;
  Vec2 screenToWorld(Vec2 screen) const;
  Vec2 worldToViewport(Vec2 world) const;
  Vec2 viewportToWorld(Vec2 viewport) const;
  Vec2 screenToViewport(Vec2 screen) const;
  Vec2 viewportToScreen(Vec2 viewport) const;

private:
  int pixelWidth_ = 1280;
  int pixelHeight_ = 720;
};

}  // namespace engine
