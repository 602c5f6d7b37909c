#include "engine/draw/line.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

namespace {

// Arcs are cut into pieces of at most this angle; the largest gap to the true
// circle is then under 2% of the radius.
constexpr float ArcStep = Pi / 8;
// Points closer than this are one point: their direction is meaningless.
constexpr float SamePoint = 1e-6f;

class Builder {
public:
  Builder(std::vector<DrawVertex>& vertices, std::vector<int>& indices, Color color)
      : vertices_(vertices), indices_(indices), color_(color) {}

  int vertex(Vec2 p) {
    vertices_.push_back({p, color_, {0, 0}});
    return static_cast<int>(vertices_.size()) - 1;
  }
  void triangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }

  // A fan round `centre` from the direction `from` (unit) turning by `sweep` radians.
  void arc(Vec2 centre, Vec2 from, float sweep, float radius) {
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / ArcStep - 1e-4f)));
    const int c = vertex(centre);
    int previous = vertex(centre + from * radius);
    for (int i = 1; i <= pieces; ++i) {
      const int next = vertex(centre + rotated(from, sweep * static_cast<float>(i) / pieces) * radius);
      triangle(c, previous, next);
      previous = next;
    }
  }

private:
  std::vector<DrawVertex>& vertices_;
  std::vector<int>& indices_;
  Color color_;
};

}  // namespace

std::vector<Vec2> Line::worldPoints() const {
  if (useWorldSpace) return points;
  const Placement world = transform().worldPlacement();
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (Vec2 p : points) out.push_back(world.applyToPoint(p));
  return out;
}

void Line::buildGeometry(std::vector<DrawVertex>& vertices, std::vector<int>& indices) const {
  vertices.clear();
  indices.clear();
  if (points.size() < 2 || !(width > 0)) return;

  // Zero-length segments have no direction; dropping them keeps the normals finite.
  std::vector<Vec2>& path = path_;
  path.clear();
  auto add = [&](Vec2 p) {
    if (path.empty() || Vec2::distance(path.back(), p) > SamePoint) path.push_back(p);
  };
  if (useWorldSpace) {
    for (Vec2 p : points) add(p);
  } else {
    const Placement world = drawnPlacement();
    for (Vec2 p : points) add(world.applyToPoint(p));
  }
  const float half = width / 2;
  Builder out(vertices, indices, drawnColor(color));
  if (path.size() < 2) {
    if (roundCaps) out.arc(path[0], {1, 0}, 2 * Pi, half);
    return;
  }

  std::vector<Vec2>& directions = directions_;
  directions.clear();
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const Vec2 d = path[i + 1] - path[i];
    directions.push_back(d / d.length());
  }
  for (size_t i = 0; i < directions.size(); ++i) {
    const Vec2 n = perpendicular(directions[i]) * half;
    const int a = out.vertex(path[i] + n), b = out.vertex(path[i] - n);
    const int c = out.vertex(path[i + 1] - n), d = out.vertex(path[i + 1] + n);
    out.triangle(a, b, c);
    out.triangle(a, c, d);
  }

  // Each bend leaves a wedge open on its outer side, between the end of one
  // segment's quad and the start of the next.
  for (size_t i = 1; i < directions.size(); ++i) {
    const Vec2 d0 = directions[i - 1], d1 = directions[i];
    const float turn = std::atan2(d0.x * d1.y - d0.y * d1.x, Vec2::dot(d0, d1));
    if (std::abs(turn) < 1e-4f) continue;
    const Vec2 outer0 = perpendicular(d0) * (turn > 0 ? -1.0f : 1.0f);
    if (roundCaps) {
      out.arc(path[i], outer0, turn, half);
    } else {
      const Vec2 outer1 = perpendicular(d1) * (turn > 0 ? -1.0f : 1.0f);
      out.triangle(out.vertex(path[i]), out.vertex(path[i] + outer0 * half), out.vertex(path[i] + outer1 * half));
    }
  }

  if (roundCaps) {
    out.arc(path.front(), perpendicular(directions.front()), Pi, half);
    out.arc(path.back(), -perpendicular(directions.back()), Pi, half);
  }
}

}  // namespace engine
