#pragma once
// Draws the scene every frame through the first active camera: every enabled
// drawable on an active object, by sorting layer, sorting order and creation.

#include "engine/core/world.h"

namespace engine {

class RenderDevice;

class DrawSystem : public FrameSystem {
public:
  explicit DrawSystem(RenderDevice& device) : device_(device) {}

  void beginFrame(World& world) override;  // cameras learn the screen size before anything reads it
  void draw(World& world) override;

private:
  RenderDevice& device_;
};

}  // namespace engine
