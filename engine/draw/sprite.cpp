#include "engine/draw/sprite.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/draw/canvas.h"

namespace engine {

std::array<Vec2, 4> Sprite::worldCorners() const { return cornersAt(transform().worldPlacement()); }

std::array<Vec2, 4> Sprite::cornersAt(const Placement& world) const {
  if (!picture) {
    const Vec2 p{world.tx, world.ty};
    return {p, p, p, p};
  }
  const Vec2 size = picture->size;
  const Vec2 low{-picture->pivot.x * size.x, -picture->pivot.y * size.y};
  const Vec2 high = low + size;
  return {world.applyToPoint(low), world.applyToPoint({high.x, low.y}), world.applyToPoint(high),
          world.applyToPoint({low.x, high.y})};
}

Bounds Sprite::worldBounds() const {
  const auto corners = worldCorners();
  Bounds b{corners[0], corners[0]};
  for (const Vec2& c : corners) {
    b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
    b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
  }
  return b;
}

void Sprite::draw(Canvas& canvas) {
  if (!picture) return;
  const auto c = cornersAt(drawnPlacement());
  const Color tint = drawnColor(color);
  const float u = wrap01(textureOffset.x);
  const float v = wrap01(textureOffset.y);
  if (u == 0 && v == 0) {
    canvas.picture(*picture, c, {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}}, tint);
    return;
  }
  // A scrolled picture wraps: up to four pieces, each a part of the frame
  // showing the matching part of the picture. All use the texture sized for
  // the whole frame: sharp, and the same texture whatever the offset.
  const float frameHeight = Vec2::distance(c[0], c[3]) * canvas.pixelsPerUnit();
  const float splitsX[3] = {0, 1 - u, 1};
  const float splitsY[3] = {0, 1 - v, 1};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      const float x0 = splitsX[i], x1 = splitsX[i + 1], y0 = splitsY[j], y1 = splitsY[j + 1];
      if (x1 <= x0 || y1 <= y0) continue;
      auto at = [&](float fx, float fy) { return lerp(lerp(c[0], c[1], fx), lerp(c[3], c[2], fx), fy); };
      // Frame position f shows picture position f + offset, wrapped.
      const float u0 = i == 0 ? u : 0, u1 = i == 0 ? 1 : u;
      const float v0 = j == 0 ? v : 0, v1 = j == 0 ? 1 : v;
      canvas.picture(*picture, {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)},
                     {Vec2{u0, 1 - v0}, Vec2{u1, 1 - v0}, Vec2{u1, 1 - v1}, Vec2{u0, 1 - v1}}, tint, frameHeight);
    }
  }
}

}  // namespace engine
