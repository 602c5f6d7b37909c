#pragma once
// A keyframed float curve: cubic Hermite pieces between keys with their
// tangents; before the first key and after the last the end values hold.

#include <vector>

#include "engine/core/fields.h"

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key

  void fields(FieldVisitor& v) {
    v("time", time)("value", value)("inTangent", inTangent)("outTangent", outTangent);
  }
};

struct Curve {
  std::vector<Keyframe> keys;  // in time order

  void fields(FieldVisitor& v) { v("keys", keys); }

  // No keys: 0. Outside the keys: the first or last value.
  float evaluate(float time) const;

  // A curve of one value at times 0 and 1.
  static Curve constant(float value);
  // A straight line from (t0, v0) to (t1, v1).
  static Curve linear(float t0, float v0, float t1, float v1);
  // From (0, 0) to (1, 1), flat at both ends: 3t² − 2t³.
  static Curve easeInOut();
};

}  // namespace engine
