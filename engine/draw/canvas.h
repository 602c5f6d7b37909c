#pragma once
// What drawables draw on: pictures and coloured triangles in world space.
// Consecutive work with the same texture goes to the renderer as one batch.

#include <array>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Camera;
class Picture;
class RenderDevice;
struct DeviceTexture;

struct DrawVertex {
  Vec2 position;  // world units
  Color color;
  Vec2 uv;        // 0 to 1 across the picture, y down as in the picture
};

class Canvas {
public:
  Canvas(RenderDevice& device, const Camera& camera);
  ~Canvas();  // sends what is left
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  const Camera& camera() const { return camera_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  // A picture on a quad; corners and texture coordinates in the order
  // bottom-left, bottom-right, top-right, top-left.
  void picture(const Picture& picture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
               Color tint);
  // Flat-coloured triangles.
  void triangles(std::span<const DrawVertex> vertices, std::span<const int> indices);

  void flush();

private:
  void use(DeviceTexture* texture);

  RenderDevice& device_;
  const Camera& camera_;
  float pixelsPerUnit_;
  DeviceTexture* texture_ = nullptr;
  std::vector<DrawVertex> vertices_;  // in screen pixels once added
  std::vector<int> indices_;
};

}  // namespace engine
