#include "engine/draw/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/picture.h"
#include "engine/draw/render_device.h"

namespace engine {

Canvas::Canvas(RenderDevice& device) : device_(device) {}

void Canvas::begin(const Camera& camera) {
  camera_ = &camera;
  screen_ = camera.screenMapping();
  pixelsPerUnit_ = camera.pixelsPerUnit();
  texture_ = nullptr;
  vertices_.clear();
  indices_.clear();
}

void Canvas::use(DeviceTexture* texture) {
  if (texture != texture_) flush();
  texture_ = texture;
}

namespace {

// Software rasterising maps textures wrongly (and may read out of bounds) on
// triangles much larger than this, so big pictures go as a grid of tiles.
constexpr float MaxTilePixels = 256;

}  // namespace

void Canvas::picture(const Picture& picture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                     Color tint, float pictureHeight) {
  const float widthOnScreen = Vec2::distance(corners[0], corners[1]) * pixelsPerUnit_;
  const float heightOnScreen = Vec2::distance(corners[0], corners[3]) * pixelsPerUnit_;
  DeviceTexture* texture = device_.texture(picture, pictureHeight > 0 ? pictureHeight : heightOnScreen);
  if (!texture) return;
  use(texture);

  const int columns = std::max(1, static_cast<int>(std::ceil(widthOnScreen / MaxTilePixels)));
  const int rows = std::max(1, static_cast<int>(std::ceil(heightOnScreen / MaxTilePixels)));
  const int base = static_cast<int>(vertices_.size());
  for (int j = 0; j <= rows; ++j) {
    const float fy = static_cast<float>(j) / static_cast<float>(rows);
    const Vec2 left = lerp(corners[0], corners[3], fy), right = lerp(corners[1], corners[2], fy);
    const Vec2 leftUv = lerp(uvs[0], uvs[3], fy), rightUv = lerp(uvs[1], uvs[2], fy);
    for (int i = 0; i <= columns; ++i) {
      const float fx = static_cast<float>(i) / static_cast<float>(columns);
      vertices_.push_back({screen_.worldToScreen(lerp(left, right, fx)), tint, lerp(leftUv, rightUv, fx)});
    }
  }
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      const int a = base + j * (columns + 1) + i, b = a + 1, c = b + columns + 1, d = a + columns + 1;
      for (int index : {a, b, c, a, c, d}) indices_.push_back(index);
    }
  }
}

void Canvas::triangles(std::span<const DrawVertex> vertices, std::span<const int> indices) {
  use(nullptr);
  const int base = static_cast<int>(vertices_.size());
  for (const DrawVertex& v : vertices) vertices_.push_back({screen_.worldToScreen(v.position), v.color, v.uv});
  for (int i : indices) indices_.push_back(base + i);
}

void Canvas::flush() {
  device_.drawTriangles(texture_, vertices_, indices_);
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
