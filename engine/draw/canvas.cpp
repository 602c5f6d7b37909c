#include "engine/draw/canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

bool near(float a, float b, float tolerance) { return std::abs(a - b) <= tolerance; }

// The quad as an upright rectangle on screen showing an upright part of the
// picture, if it is one.
std::optional<UprightCopy> upright(const std::array<Vec2, 4>& s, const std::array<Vec2, 4>& uv) {
  constexpr float Pixels = 0.01f, Texture = 1e-5f;
  const bool rectangle = near(s[0].y, s[1].y, Pixels) && near(s[3].y, s[2].y, Pixels) &&
                         near(s[0].x, s[3].x, Pixels) && near(s[1].x, s[2].x, Pixels);
  const bool uprightUv = near(uv[0].y, uv[1].y, Texture) && near(uv[3].y, uv[2].y, Texture) &&
                         near(uv[0].x, uv[3].x, Texture) && near(uv[1].x, uv[2].x, Texture);
  if (!rectangle || !uprightUv) return std::nullopt;
  UprightCopy copy;
  copy.screenMin = {std::min(s[0].x, s[1].x), std::min(s[0].y, s[3].y)};
  copy.screenMax = {std::max(s[0].x, s[1].x), std::max(s[0].y, s[3].y)};
  copy.uvMin = {std::min(uv[0].x, uv[1].x), std::min(uv[0].y, uv[3].y)};
  copy.uvMax = {std::max(uv[0].x, uv[1].x), std::max(uv[0].y, uv[3].y)};
  // Mirrored where the screen and the picture run opposite ways.
  copy.mirrorX = (s[1].x - s[0].x) * (uv[1].x - uv[0].x) < 0;
  copy.mirrorY = (s[3].y - s[0].y) * (uv[3].y - uv[0].y) < 0;
  return copy;
}

}  // namespace

void Canvas::picture(const Picture& picture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                     Color tint, float pictureHeight) {
  std::array<Vec2, 4> screen;
  for (size_t i = 0; i < 4; ++i) screen[i] = screen_.worldToScreen(corners[i]);
  const float widthOnScreen = Vec2::distance(screen[0], screen[1]);
  const float heightOnScreen = Vec2::distance(screen[0], screen[3]);
  DeviceTexture* texture = device_.texture(picture, pictureHeight > 0 ? pictureHeight : heightOnScreen);
  if (!texture) return;
  if (device_.copiesUpright()) {
    if (const auto copy = upright(screen, uvs)) {
      flush();
      device_.copy(*texture, *copy, tint);
      return;
    }
  }
  use(texture);

  const int columns = std::max(1, static_cast<int>(std::ceil(widthOnScreen / MaxTilePixels)));
  const int rows = std::max(1, static_cast<int>(std::ceil(heightOnScreen / MaxTilePixels)));
  const int base = static_cast<int>(vertices_.size());
  for (int j = 0; j <= rows; ++j) {
    const float fy = static_cast<float>(j) / static_cast<float>(rows);
    const Vec2 left = lerp(screen[0], screen[3], fy), right = lerp(screen[1], screen[2], fy);
    const Vec2 leftUv = lerp(uvs[0], uvs[3], fy), rightUv = lerp(uvs[1], uvs[2], fy);
    for (int i = 0; i <= columns; ++i) {
      const float fx = static_cast<float>(i) / static_cast<float>(columns);
      vertices_.push_back({lerp(left, right, fx), tint, lerp(leftUv, rightUv, fx)});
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
