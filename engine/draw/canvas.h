#pragma once
// What drawables draw on: pictures and coloured triangles in world space, or
// (for the interface) in screen pixels. Consecutive work with the same
// texture goes to the renderer as one batch; with the software renderer a
// picture upright on screen goes as a copy.

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/draw/camera.h"

namespace engine {

class Picture;
class RenderDevice;
struct DeviceTexture;

struct DrawVertex {
  Vec2 position;  // world units (screen pixels when drawing the screen)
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
  // The same through another view of the world than the camera's, the camera's screen kept.
  // Pictures keep the textures of the camera's own scale, stretched: a view
  // that closes in for a moment rasterises nothing anew.
  void begin(const Camera& camera, Vec2 centre, float orthographicSize);
  // Starts a frame drawn in screen pixels from the bottom-left corner, y up,
  // for a screen of `pixels`: what is drawn above the world. There is no camera then.
  void beginScreen(Vec2 pixels);
  const Camera& camera() const { return *camera_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  // Quads upright on screen drawn from now on are cut to the box between
  // `min` and `max` (in the units drawn in): scrolled lists inside their view.
  void clipTo(Vec2 min, Vec2 max);
  void noClip() { clip_.reset(); }

  // A picture on a quad; corners and texture coordinates in the order
  // bottom-left, bottom-right, top-right, top-left. `pictureHeight`: screen
  // pixels the whole picture's height is rasterised for; 0 takes the quad's
  // height, right when the quad shows the whole picture.
  void picture(const Picture& picture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
               Color tint, float pictureHeight = 0);
  // A texture made elsewhere (rendered text) on a quad, corners and texture
  // coordinates as for picture().
  void texture(DeviceTexture& texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color tint);
  // A flat-coloured quad, corners as for picture().
  void quad(const std::array<Vec2, 4>& corners, Color color);
  // Flat-coloured triangles.
  void triangles(std::span<const DrawVertex> vertices, std::span<const int> indices);

  // Sends what is left; the end of every frame.
  void flush();

private:
  struct ClipBox {
    Vec2 min, max;  // screen pixels, y down
  };

  void startEmpty();  // what every begin shares: no batch, no clip, sizes as drawn
  void use(DeviceTexture* texture);
  std::array<Vec2, 4> toScreen(const std::array<Vec2, 4>& corners) const;
  // A quad already in screen pixels: clipped, then copied or batched.
  void texturedQuad(DeviceTexture& texture, std::array<Vec2, 4> screen, std::array<Vec2, 4> uvs, Color tint);

  RenderDevice& device_;
  const Camera* camera_ = nullptr;
  ScreenMapping screen_;
  float pixelsPerUnit_ = 1;
  float rasterScale_ = 1;  // of the pictures' rasterised heights to their heights on screen
  bool keptSizes_ = false;  // pictures at any size kept (another view than the camera's)
  std::optional<ClipBox> clip_;
  DeviceTexture* texture_ = nullptr;
  std::vector<DrawVertex> vertices_;  // in screen pixels once added
  std::vector<int> indices_;
};

}  // namespace engine
