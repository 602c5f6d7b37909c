/*
 * Turns the object's recent positions into a ribbon of triangles. lateUpdate drops expired points
 * and then may add one; buildGeometry only reads the list, taking ages from the world clock when
 * called.
 */
#include "engine/draw/trail.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Sums of frame steps must still reach round ages.
constexpr double AgeEpsilon = 1e-9;

Vec2 unitOr(Vec2 v, Vec2 fallback) {
  const float length = v.length();
  return length > 1e-9f ? v / length : fallback;
}

}  // namespace

void Trail::lateUpdate() {
  const double now = world().time().time();
  std::erase_if(points_, [&](const Point& p) { return now - p.time > time + AgeEpsilon; });
  const Vec2 position = transform().position().xy();
  // Distance counts from the last recorded point, so slow movement adds up: 0.02 a frame against a
  // minimum of 0.05 records every third frame.
  if (points_.empty() || Vec2::distance(points_.back().position, position) >= minVertexDistance) {
    points_.push_back({position, now});
  }
}

void Trail::buildGeometry(std::vector<DrawVertex>& vertices, std::vector<int>& indices) const {
  vertices.clear();
  indices.clear();
  const size_t n = points_.size();
  if (n < 2 || !gameObject().world()) return;
  const double now = world().time().time();

  Vec2 tangent{1, 0};
  for (size_t k = 0; k < n; ++k) {
    const size_t i = n - 1 - k;  // newest first
    const Vec2 ahead = points_[std::min(i + 1, n - 1)].position;
    const Vec2 behind = points_[i > 0 ? i - 1 : 0].position;
    // Across the path as it runs through the point; where it doubles back
    // the previous direction serves.
    tangent = unitOr(ahead - behind, tangent);
    const float age = static_cast<float>(now - points_[i].time);
    // With widths 0.2 and 0, a point halfway through its life gets t = 0.5 and half = 0.05; a
    // lifetime of 0 skips the division.
    const float t = time > 0 ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
    const float half = (startWidth + (endWidth - startWidth) * t) * widthMultiplier / 2;
    const Vec2 across = perpendicular(tangent) * half;
    const Color color = lerp(startColor, endColor, t);
    vertices.push_back({points_[i].position + across, color, {0, 0}});
    vertices.push_back({points_[i].position - across, color, {0, 0}});
  }
  // Vertices 2k and 2k + 1 belong to one point, so the first quad is 0, 1, 3 and 0, 3, 2.
  for (int k = 0; k + 1 < static_cast<int>(n); ++k) {
    const int a = 2 * k;
    indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
}

}  // namespace engine
