#pragma once
// Small value types shared by the whole engine: 2D/3D vectors, colours and the
// 2D affine placement that transforms compose.

#include <cmath>

namespace engine {

constexpr float Pi = 3.14159265358979323846f;
constexpr float DegToRad = Pi / 180.0f;
constexpr float RadToDeg = 180.0f / Pi;

struct Vec2 {
  float x = 0, y = 0;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
  friend Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
  Vec2& operator+=(Vec2 b) { x += b.x; y += b.y; return *this; }
  Vec2& operator-=(Vec2 b) { x -= b.x; y -= b.y; return *this; }
  friend bool operator==(Vec2, Vec2) = default;

  float length() const { return std::sqrt(x * x + y * y); }
  static float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}

  Vec2 xy() const { return {x, y}; }
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3, Vec3) = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
};

// A 2D affine map (rotation, scale, mirroring, translation) plus a z offset
// and z scale, enough for the parent chains of a 2D scene.
struct Placement {
  float m00 = 1, m01 = 0, m10 = 0, m11 = 1;  // columns: (m00, m10) and (m01, m11)
  float tx = 0, ty = 0;
  float tz = 0, sz = 1;

  static Placement fromLocal(Vec3 position, float rotationDeg, Vec3 scale);

  Vec2 applyToPoint(Vec2 p) const { return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty}; }
  Vec2 applyToVector(Vec2 v) const { return {m00 * v.x + m01 * v.y, m10 * v.x + m11 * v.y}; }
  float determinant() const { return m00 * m11 - m01 * m10; }
  Placement inverse() const;
  friend Placement operator*(const Placement& parent, const Placement& child);

  // Decomposition into rotation (degrees) and scale; a negative determinant is
  // reported as a negative x scale, the way mirrored sprites are authored.
  float rotationDeg() const;
  Vec2 scale2D() const;
};

// Angle in degrees brought into (-180, 180].
float normalizeAngle(float degrees);

inline Vec2 perpendicular(Vec2 d) { return {-d.y, d.x}; }  // a quarter turn anticlockwise
inline Vec2 rotated(Vec2 v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Into [0, 1): a texture offset stays small, so hours of scrolling lose no precision.
inline float wrap01(float x) {
  const float w = x - std::floor(x);
  return w < 1.0f ? w : 0.0f;  // a tiny negative x rounds up to exactly 1
}

inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Color lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// v shortened to at most maxLength, direction kept.
inline Vec2 clampLength(Vec2 v, float maxLength) {
  const float length = v.length();
  if (length <= maxLength) return v;
  return length > 1e-5f ? v * (maxLength / length) : Vec2{};
}

}  // namespace engine
