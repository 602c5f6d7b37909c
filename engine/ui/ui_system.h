#pragma once
// The interface of a world, each frame: lays out its canvases for the
// screen, routes the touches of the frame to the elements under them, and
// draws the canvases above the world in screen pixels. Make it after the
// world's DrawSystem (so it draws after it), like `UiSystem(world, device)`.

#include "engine/core/world.h"
#include "engine/draw/canvas.h"

namespace engine {

class RenderDevice;

class UiSystem : public FrameSystem {
public:
  UiSystem(World& world, RenderDevice& device);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem* of(const World& world) { return world.findSystem<UiSystem>(); }

  void beginFrame(World& world) override;
  void draw(World& world) override;

private:
  World& world_;
  RenderDevice& device_;
  Canvas canvas_;
};

}  // namespace engine
