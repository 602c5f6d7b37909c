#pragma once
// What drawables draw on: pictures and coloured triangles in world space.
// Consecutive work with the same texture goes to the renderer as one batch;
// with the software renderer a picture upright on screen goes as a copy.

#include <array>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/draw/camera.h"

namespace engine {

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
  explicit Canvas(RenderDevice& device);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Starts a frame through `camera`, dropping anything not sent. The camera's
  // placement and size are read now and must hold until flush().
  void begin(const Camera& camera);
  const Camera& camera() const { return *camera_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  // A picture on a quad; corners and texture coordinates in the order
  // bottom-left, bottom-right, top-right, top-left. `pictureHeight`: screen
  // pixels the whole picture's height is rasterised for; 0 takes the quad's
  // height, right when the quad shows the whole picture.
  void picture(const Picture& picture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
               Color tint, float pictureHeight = 0);
  // Flat-coloured triangles.
  void triangles(std::span<const DrawVertex> vertices, std::span<const int> indices);

  // Sends what is left; the end of every frame.
  void flush();

private:
  void use(DeviceTexture* texture);

  RenderDevice& device_;
  const Camera* camera_ = nullptr;
  ScreenMapping screen_;
  float pixelsPerUnit_ = 1;
  DeviceTexture* texture_ = nullptr;
  std::vector<DrawVertex> vertices_;  // in screen pixels once added
  std::vector<int> indices_;
};

}  // namespace engine
