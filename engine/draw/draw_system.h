#pragma once
// Draws a world every frame through its first enabled camera: every enabled
// drawable on an active object, by sorting layer, sorting order and the order
// they were first enabled in. Drawables and cameras put themselves on this
// system's lists while they are live, so a frame walks only what it draws.
// With the world's DrawReplay it records each frame's poses, or draws a
// recorded frame instead (draw_replay.h).

#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/draw/canvas.h"

namespace engine {

class Camera;
class DrawReplay;
class Drawable;
class RenderDevice;

class DrawSystem : public FrameSystem {
public:
  // Adds itself to the world's systems and lists what is live there already;
  // declare it after the world, which must outlive it.
  DrawSystem(World& world, RenderDevice& device);
  ~DrawSystem() override;  // and removes itself
  DrawSystem(const DrawSystem&) = delete;
  DrawSystem& operator=(const DrawSystem&) = delete;

  static DrawSystem* of(const World& world) { return world.findSystem<DrawSystem>(); }

  void beginFrame(World& world) override;  // cameras learn the screen size before anything reads it
  void draw(World& world) override;

  size_t drawableCount() const { return drawables_.size(); }

private:
  friend class Camera;
  friend class Drawable;

  void join(Drawable& drawable);
  void leave(Drawable& drawable);
  void number(Drawable& drawable);
  void forget(Drawable& drawable);  // at its destruction
  void join(Camera& camera);
  void leave(Camera& camera);
  // Draws the recorded frame `replay` shows instead of the live one.
  void drawRecorded(Camera& camera, const DrawReplay& replay);

  World& world_;
  RenderDevice& device_;
  Canvas canvas_;
  std::vector<Drawable*> drawables_;  // live, in no particular order
  // Every drawable given a sequence here and not destroyed, enabled or not, by
  // sequence: what a replay finds a recorded pose's drawable among.
  std::vector<Drawable*> numbered_;
  std::vector<Camera*> cameras_;      // live, in the order they were enabled
  std::uint64_t lastSequence_ = 0;
  // Kept between frames so their buffers are reused.
  std::vector<Drawable*> drawOrder_;

};

}  // namespace engine
