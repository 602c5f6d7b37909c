#pragma once
// The interface of a world, each frame: lays out its canvases for the
// screen, routes the touches of the frame to the elements under them, and
// draws the canvases above the world in screen pixels. Make it after the
// world's DrawSystem (so it draws after it), like `UiSystem(world, device)`.

#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/draw/canvas.h"
#include "engine/draw/font_face.h"
#include "engine/ui/ui_tree.h"

namespace engine {

class RenderDevice;
class UiCanvas;

class UiSystem : public FrameSystem {
public:
  // Adds itself to the world's systems; the world must outlive it.
  UiSystem(World& world, RenderDevice& device);
  // Lays out and routes touches but draws nothing, for a screen of
  // UiScreen's size: tests and headless runs.
  explicit UiSystem(World& world);
  ~UiSystem() override;  // and removes itself
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem* of(const World& world) { return world.findSystem<UiSystem>(); }

  void beginFrame(World& world) override;  // the screen, the layout, then the touches
  void draw(World& world) override;        // laid out again: updates may have moved things

  // Lays the canvases out now for the screen.
  void layout();
  // The layout made last.
  const UiTree& tree() const { return tree_; }

private:
  void routeTouches();

  World& world_;
  RenderDevice* device_;
  std::optional<Canvas> canvas_;
  FontFace defaultFont_;
  UiTree tree_;
  std::vector<UiCanvas*> order_;  // kept between frames, so its buffer is reused
};

}  // namespace engine
