/*
 * Evaluates float curves by finding the two keys around a time and blending them with the cubic
 * Hermite basis, and builds a few ready-made curves.
 */
#include "engine/anim/curve.h"

#include <algorithm>

namespace engine {

float Curve::evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // With keys in time order, the early returns leave time strictly between the first and last key,
  // so next is never end() and next - 1 exists.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float t = (time - a.time) / span;
  const float t2 = t * t, t3 = t2 * t;
  const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
  // Tangents are slopes per unit of time; span scales them to t, which runs 0 to 1.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

Curve Curve::constant(float value) { return Curve{{{0, value, 0, 0}, {1, value, 0, 0}}}; }

Curve Curve::linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return Curve{{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

Curve Curve::easeInOut() {
  Curve curve;
  curve.keys = {{0, 0, 0, 0}, {1, 1, 0, 0}};
  return curve;
}

}  // namespace engine
