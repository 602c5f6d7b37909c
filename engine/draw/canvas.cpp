#include "engine/draw/canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/draw/picture.h"
#include "engine/draw/render_device.h"

namespace engine {

Canvas::Canvas(RenderDevice& device) : device_(device) {}

void Canvas::startEmpty() {
  rasterScale_ = 1;
  keptSizes_ = false;
  texture_ = nullptr;
  clip_.reset();
  vertices_.clear();
  indices_.clear();
}

void Canvas::begin(const Camera& camera) {
  camera_ = &camera;
  screen_ = camera.screenMapping();
  pixelsPerUnit_ = camera.pixelsPerUnit();
  startEmpty();
}

void Canvas::begin(const Camera& camera, Vec2 centre, float orthographicSize) {
  begin(camera);
  screen_.centre = centre;
  screen_.viewSize = Vec2{camera.aspect(), 1} * (2 * orthographicSize);
  pixelsPerUnit_ = static_cast<float>(camera.pixelHeight()) / (2 * orthographicSize);
  rasterScale_ = camera.pixelsPerUnit() / pixelsPerUnit_;
  keptSizes_ = true;
}

void Canvas::beginScreen(Vec2 pixels) {
  camera_ = nullptr;
  screen_ = {pixels / 2, pixels, pixels};  // one unit a pixel, y flipped
  pixelsPerUnit_ = 1;
  startEmpty();
}

void Canvas::clipTo(Vec2 min, Vec2 max) {
  const Vec2 a = screen_.worldToScreen(min), b = screen_.worldToScreen(max);
  // The y flip turns the lower world corner into the larger screen y, so the corners are sorted
  // again per axis; cutToBox() needs min below max.
  clip_ = ClipBox{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

std::array<Vec2, 4> Canvas::toScreen(const std::array<Vec2, 4>& corners) const {
  std::array<Vec2, 4> screen;
  for (size_t i = 0; i < 4; ++i) screen[i] = screen_.worldToScreen(corners[i]);
  return screen;
}

void Canvas::use(DeviceTexture* texture) {
  // The flush must come before texture_ changes, since it sends the collected vertices with the
  // old texture. Null stands for flat colour.
  if (texture != texture_) flush();
  texture_ = texture;
}

namespace {

// Software rasterising maps textures wrongly (and may read out of bounds) on
// triangles much larger than this, so big pictures go as a grid of tiles.
constexpr float MaxTilePixels = 256;

bool near(float a, float b, float tolerance) { return std::abs(a - b) <= tolerance; }

bool uprightRectangle(const std::array<Vec2, 4>& s) {
  constexpr float Pixels = 0.01f;
  return near(s[0].y, s[1].y, Pixels) && near(s[3].y, s[2].y, Pixels) && near(s[0].x, s[3].x, Pixels) &&
         near(s[1].x, s[2].x, Pixels);
}

// The quad as an upright rectangle on screen showing an upright part of the
// picture, if it is one.
std::optional<UprightCopy> upright(const std::array<Vec2, 4>& s, const std::array<Vec2, 4>& uv) {
  constexpr float Texture = 1e-5f;
  const bool uprightUv = near(uv[0].y, uv[1].y, Texture) && near(uv[3].y, uv[2].y, Texture) &&
                         near(uv[0].x, uv[3].x, Texture) && near(uv[1].x, uv[2].x, Texture);
  if (!uprightRectangle(s) || !uprightUv) return std::nullopt;
  UprightCopy copy;
  copy.screenMin = {std::min(s[0].x, s[1].x), std::min(s[0].y, s[3].y)};
  copy.screenMax = {std::max(s[0].x, s[1].x), std::max(s[0].y, s[3].y)};
  copy.uvMin = {std::min(uv[0].x, uv[1].x), std::min(uv[0].y, uv[3].y)};
  copy.uvMax = {std::max(uv[0].x, uv[1].x), std::max(uv[0].y, uv[3].y)};
  // Mirrored where the screen and the picture run opposite ways.
  copy.mirrorX = (s[1].x - s[0].x) * (uv[1].x - uv[0].x) < 0;
  // In the usual case y falls from corner 0 to corner 3 on screen and in the picture alike, so the
  // product is positive and nothing is mirrored.
  copy.mirrorY = (s[3].y - s[0].y) * (uv[3].y - uv[0].y) < 0;
  return copy;
}

// Where an edge running from `from` to `to` enters and leaves [low, high], as
// fractions of the way along it; false when it misses.
bool spanInside(float from, float to, float low, float high, float& enter, float& leave) {
  // An edge that just touches the box counts as a miss. For an edge from 0 to 200 and a box from
  // 50 to 100, enter is 0.25 and leave 0.5; run from 200 to 0, they are 0.5 and 0.75, so direction
  // is kept.
  if (std::max(from, to) <= low || std::min(from, to) >= high) return false;
  enter = (std::clamp(from, low, high) - from) / (to - from);
  leave = (std::clamp(to, low, high) - from) / (to - from);
  return true;
}

// An upright quad cut to the box, its texture coordinates with it; false when
// nothing of it shows. A quad at an angle is left whole.
bool cutToBox(std::array<Vec2, 4>& s, std::array<Vec2, 4>& uv, Vec2 min, Vec2 max) {
  if (!uprightRectangle(s)) return true;
  float x0, x1, y0, y1;
  if (!spanInside(s[0].x, s[1].x, min.x, max.x, x0, x1) || !spanInside(s[0].y, s[3].y, min.y, max.y, y0, y1)) {
    return false;
  }
  const auto at = [](const std::array<Vec2, 4>& q, float fx, float fy) {
    return lerp(lerp(q[0], q[1], fx), lerp(q[3], q[2], fx), fy);
  };
  // The four new corners are all computed from the old ones before the assignment. The same
  // fractions cut the texture coordinates, so the visible part of the picture neither shifts nor
  // stretches.
  s = {at(s, x0, y0), at(s, x1, y0), at(s, x1, y1), at(s, x0, y1)};
  uv = {at(uv, x0, y0), at(uv, x1, y0), at(uv, x1, y1), at(uv, x0, y1)};
  return true;
}

}  // namespace

void Canvas::picture(const Picture& picture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                     Color tint, float pictureHeight) {
  const std::array<Vec2, 4> screen = toScreen(corners);
  const float heightOnScreen = Vec2::distance(screen[0], screen[3]);
  DeviceTexture* texture = device_.texture(picture, (pictureHeight > 0 ? pictureHeight : heightOnScreen) * rasterScale_,
                                            keptSizes_ ? RenderDevice::Sizing::Kept : RenderDevice::Sizing::Exact);
  if (texture) texturedQuad(*texture, screen, uvs, tint);
}

void Canvas::texture(DeviceTexture& texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                     Color tint) {
  texturedQuad(texture, toScreen(corners), uvs, tint);
}

void Canvas::texturedQuad(DeviceTexture& texture, std::array<Vec2, 4> screen, std::array<Vec2, 4> uvs, Color tint) {
  if (clip_ && !cutToBox(screen, uvs, clip_->min, clip_->max)) return;
  if (device_.copiesUpright()) {
    if (const auto copy = upright(screen, uvs)) {
      // What was collected earlier has to reach the device before this copy, or it would be drawn
      // over it.
      flush();
      device_.copy(texture, *copy, tint);
      return;
    }
  }
  use(&texture);
  const float widthOnScreen = Vec2::distance(screen[0], screen[1]);
  const float heightOnScreen = Vec2::distance(screen[0], screen[3]);

  // A quad 600 by 100 pixels gets 3 columns and 1 row: 8 shared vertices and 6 triangles. The
  // minimum of 1 keeps the divisions below valid for a quad of no size.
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
      // Each row holds columns + 1 vertices, so the corner above is that many further on. With 3
      // columns and base 0, the first tile has a = 0, b = 1, c = 5, d = 4.
      const int a = base + j * (columns + 1) + i, b = a + 1, c = b + columns + 1, d = a + columns + 1;
      for (int index : {a, b, c, a, c, d}) indices_.push_back(index);
    }
  }
}

void Canvas::quad(const std::array<Vec2, 4>& corners, Color color) {
  std::array<Vec2, 4> screen = toScreen(corners);
  // A flat quad has no texture coordinates; zeros let it share cutToBox().
  std::array<Vec2, 4> unused{};
  if (clip_ && !cutToBox(screen, unused, clip_->min, clip_->max)) return;
  if (device_.copiesUpright() && uprightRectangle(screen)) {
    flush();
    device_.fill({std::min(screen[0].x, screen[1].x), std::min(screen[0].y, screen[3].y)},
                 {std::max(screen[0].x, screen[1].x), std::max(screen[0].y, screen[3].y)}, color);
    return;
  }
  use(nullptr);
  const int base = static_cast<int>(vertices_.size());
  for (const Vec2& corner : screen) vertices_.push_back({corner, color, {}});
  for (int index : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + index);
}

void Canvas::triangles(std::span<const DrawVertex> vertices, std::span<const int> indices) {
  // The clip box is not applied here: triangles are drawn whole even after clipTo().
  use(nullptr);
  const int base = static_cast<int>(vertices_.size());
  for (const DrawVertex& v : vertices) vertices_.push_back({screen_.worldToScreen(v.position), v.color, v.uv});
  // The caller's indices count from its own first vertex, so they are moved past the vertices
  // already in the batch.
  for (int i : indices) indices_.push_back(base + i);
}

void Canvas::flush() {
  // The device is also called when nothing was collected, with empty lists. texture_ stays set, so
  // later work with the same texture can go on batching.
  device_.drawTriangles(texture_, vertices_, indices_);
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
