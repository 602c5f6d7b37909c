#pragma once
// Draws the scene every frame through the first active camera: every enabled
// drawable on an active object, by sorting layer, sorting order and creation.

#include <vector>

#include "engine/core/world.h"
#include "engine/draw/canvas.h"

namespace engine {

class Drawable;
class RenderDevice;

class DrawSystem : public FrameSystem {
public:
  explicit DrawSystem(RenderDevice& device) : device_(device), canvas_(device) {}

  void beginFrame(World& world) override;  // cameras learn the screen size before anything reads it
  void draw(World& world) override;

private:
  RenderDevice& device_;
  // Kept between frames so their buffers are reused.
  Canvas canvas_;
  std::vector<Drawable*> drawables_;
};

}  // namespace engine
