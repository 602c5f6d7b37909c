#pragma once
// An orthographic camera looking down the z axis from its object's position.
// Screen: pixels from the top-left corner, y down. Viewport: 0 at the left
// and bottom edges, 1 at the right and top edges.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class DrawSystem;

// World to screen for a camera held still: its position and view size read
// once, so many points convert without walking the transform chain.
struct ScreenMapping {
  Vec2 centre;    // world
  Vec2 viewSize;  // world units
  Vec2 pixels;    // screen size

  Vec2 worldToViewport(Vec2 world) const {
    return {(world.x - centre.x) / viewSize.x + 0.5f, (world.y - centre.y) / viewSize.y + 0.5f};
  }
  Vec2 viewportToScreen(Vec2 viewport) const { return {viewport.x * pixels.x, (1.0f - viewport.y) * pixels.y}; }
  Vec2 worldToScreen(Vec2 world) const { return viewportToScreen(worldToViewport(world)); }
};

// While enabled on an active object, a camera is on its world's draw
// system's list; the first one enabled there is the one drawn through.
class Camera : public Component {
public:
  float orthographicSize = 5;  // half the height of the view, in world units
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

  ~Camera() override;

  void fields(FieldVisitor& v) override { v("orthographicSize", orthographicSize)("backgroundColor", backgroundColor); }

  // The size of what the camera draws into, in pixels; kept by the drawing system.
  void setPixelSize(int width, int height);
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  float aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }
  float pixelsPerUnit() const { return static_cast<float>(pixelHeight_) / (2 * orthographicSize); }
  Vec2 viewSize() const { return {2 * orthographicSize * aspect(), 2 * orthographicSize}; }  // world units

  ScreenMapping screenMapping() const;
  Vec2 worldToScreen(Vec2 world) const;
  Vec2 screenToWorld(Vec2 screen) const;
  Vec2 worldToViewport(Vec2 world) const;
  Vec2 viewportToWorld(Vec2 viewport) const;
  Vec2 screenToViewport(Vec2 screen) const;
  Vec2 viewportToScreen(Vec2 viewport) const;

protected:
  void onEnable() override;
  void onDisable() override;

private:
  friend class DrawSystem;

  Vec2 pixelSize() const { return {static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)}; }

  int pixelWidth_ = 1280;
  int pixelHeight_ = 720;
  DrawSystem* drawSystem_ = nullptr;  // whose list this is on, while on one
};

}  // namespace engine
