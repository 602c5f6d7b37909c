#include "engine/draw/canvas.h"

#include "engine/draw/camera.h"
#include "engine/draw/picture.h"
#include "engine/draw/render_device.h"

namespace engine {

Canvas::Canvas(RenderDevice& device, const Camera& camera)
    : device_(device), camera_(camera), pixelsPerUnit_(camera.pixelsPerUnit()) {}

Canvas::~Canvas() { flush(); }

void Canvas::use(DeviceTexture* texture) {
  if (texture != texture_) flush();
  texture_ = texture;
}

void Canvas::picture(const Picture& picture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                     Color tint) {
  const float heightOnScreen = Vec2::distance(corners[0], corners[3]) * pixelsPerUnit_;
  DeviceTexture* texture = device_.texture(picture, heightOnScreen);
  if (!texture) return;
  use(texture);
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({camera_.worldToScreen(corners[i]), tint, uvs[i]});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Canvas::triangles(std::span<const DrawVertex> vertices, std::span<const int> indices) {
  use(nullptr);
  const int base = static_cast<int>(vertices_.size());
  for (const DrawVertex& v : vertices) vertices_.push_back({camera_.worldToScreen(v.position), v.color, v.uv});
  for (int i : indices) indices_.push_back(base + i);
}

void Canvas::flush() {
  device_.drawTriangles(texture_, vertices_, indices_);
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
