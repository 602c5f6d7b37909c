/*
 * Builds, combines, inverts and decomposes the 2D placements, and normalises angles.
 */
#include "engine/core/math.h"

namespace engine {

// Scale applies before rotation: 90 degrees with scale (2, 3) gives columns of about (0, 2) and
// (-3, 0).
Placement Placement::fromLocal(Vec3 position, float rotationDeg, Vec3 scale) {
  const float c = std::cos(rotationDeg * DegToRad);
  const float s = std::sin(rotationDeg * DegToRad);
  Placement p;
  p.m00 = c * scale.x;
  p.m10 = s * scale.x;
  p.m01 = -s * scale.y;
  p.m11 = c * scale.y;
  p.tx = position.x;
  p.ty = position.y;
  p.tz = position.z;
  p.sz = scale.z;
  return p;
}

// The product applies b first, then a, so the parent stands on the left.
Placement operator*(const Placement& a, const Placement& b) {
  Placement r;
  r.m00 = a.m00 * b.m00 + a.m01 * b.m10;
  r.m01 = a.m00 * b.m01 + a.m01 * b.m11;
  r.m10 = a.m10 * b.m00 + a.m11 * b.m10;
  r.m11 = a.m10 * b.m01 + a.m11 * b.m11;
  r.tx = a.m00 * b.tx + a.m01 * b.ty + a.tx;
  r.ty = a.m10 * b.tx + a.m11 * b.ty + a.ty;
  r.tz = a.tz + a.sz * b.tz;
  r.sz = a.sz * b.sz;
  return r;
}

Placement Placement::inverse() const {
  const float det = determinant();
  // A zero scale has no inverse; zeros here keep infinities and NaN out of the result.
  const float inv = det != 0 ? 1.0f / det : 0.0f;
  Placement r;
  r.m00 = m11 * inv;
  r.m01 = -m01 * inv;
  r.m10 = -m10 * inv;
  r.m11 = m00 * inv;
  r.tx = -(r.m00 * tx + r.m01 * ty);
  r.ty = -(r.m10 * tx + r.m11 * ty);
  r.sz = sz != 0 ? 1.0f / sz : 0.0f;
  r.tz = -tz * r.sz;
  return r;
}

float Placement::rotationDeg() const {
  // Negating the first column undoes the negative x scale that scale2D reports. A y mirror such as
  // (2, -3) therefore comes back as (-2, 3) plus a half turn.
  if (determinant() < 0) return std::atan2(-m10, -m00) * RadToDeg;
  return std::atan2(m10, m00) * RadToDeg;
}

Vec2 Placement::scale2D() const {
  const float sx = std::sqrt(m00 * m00 + m10 * m10);
  const float sy = std::sqrt(m01 * m01 + m11 * m11);
  return {determinant() < 0 ? -sx : sx, sy};
}

float normalizeAngle(float degrees) {
  if (degrees > -180.0f && degrees <= 180.0f) return degrees;  // the usual case, without the division
  // fmod keeps the sign, so 270 becomes -90, and -540 leaves -180, which turns into 180.
  float a = std::fmod(degrees, 360.0f);
  if (a <= -180.0f) a += 360.0f;
  if (a > 180.0f) a -= 360.0f;
  return a;
}

}  // namespace engine
